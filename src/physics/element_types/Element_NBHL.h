#pragma once

#include "physics/tables/Element.h"

// BHOL: Black hole, sucks in particles using gravity. (Requires Newtonian gravity)
class Element_NBHL : public Element
{
public:
    Element_NBHL();

    // Black hole: adds its mass to the Newtonian gravity field every frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
