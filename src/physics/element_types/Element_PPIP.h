#pragma once

#include "physics/Element.h"

// PPIP: Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.
class Element_PPIP : public Element
{
public:
    Element_PPIP();

    // Sets the switch command of a spark from conductor sparkType on the connected powered pipe at
    // (x, y). Pipes do not run yet, so this does nothing until they do.
    static void FloodPowerState(Simulation* sim, int x, int y, int sparkType);
};
