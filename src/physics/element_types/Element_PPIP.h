#pragma once

#include "physics/tables/Element.h"

// PPIP: Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.
class Element_PPIP : public Element
{
public:
    Element_PPIP();

    // Sets the switch command of a spark from conductor sparkType (PSCN on, NSCN off, INST reverse) on
    // every powered pipe connected to the one at (x, y); the next frame carries the commands out.
    static void FloodPowerState(Simulation* sim, int x, int y, int sparkType);
};
