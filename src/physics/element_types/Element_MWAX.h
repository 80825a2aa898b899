#pragma once

#include "physics/tables/Element.h"

// MWAX: Liquid Wax. Hardens into WAX at 45 degrees.
class Element_MWAX : public Element
{
public:
    Element_MWAX();

    // Turns NITR beside it and itself into C-4.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
