#pragma once

#include "physics/tables/Element.h"

// VACU: Vacuum, sucks in other particles and heats up.
class Element_BHOL : public Element
{
public:
    Element_BHOL();

    // Vacuum: takes in what moves into it (a movement rule); its step only tries its recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
