#pragma once

#include "physics/tables/Element.h"

// IGNC: Ignition cord. Burns slowly with fire and sparks.
class Element_IGNT : public Element
{
public:
    Element_IGNT();

    // Ignition cord: lit by flames, sparks or a burning neighbour cord, it throws embers and flames until its
    // life runs out. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
