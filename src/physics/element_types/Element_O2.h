#pragma once

#include "physics/tables/Element.h"

// OXYG: Oxygen gas. Ignites easily.
class Element_O2 : public Element
{
public:
    Element_O2();

    // Feeds nearby flames and catches fire from them; fuses into BRMT under extreme heat, pressure and
    // gravity. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
