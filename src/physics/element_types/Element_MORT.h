#pragma once

#include "physics/tables/Element.h"

// MORT: Steam Train.
class Element_MORT : public Element
{
public:
    Element_MORT();

    // Puffs smoke into the pixel above it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
