#pragma once

#include "physics/tables/Element.h"

// DSTW: Distilled water, does not conduct electricity.
class Element_DSTW : public Element
{
public:
    Element_DSTW();

    // Puts out any flame, dissolves salt, turns into SLTW or WATR beside them and burns with rubidium.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
