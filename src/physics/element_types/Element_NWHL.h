#pragma once

#include "physics/tables/Element.h"

// WHOL: White hole, pushes away other particles with gravity. (Requires Newtonian gravity)
class Element_NWHL : public Element
{
public:
    Element_NWHL();

    // White hole: takes mass from the Newtonian gravity field every frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
