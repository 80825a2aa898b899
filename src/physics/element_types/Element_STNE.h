#pragma once

#include "physics/tables/Element.h"

// STNE: Heavy particles. Meltable.
class Element_STNE : public Element
{
public:
    Element_STNE();

    // Stone in water weathers into SALT (hot, one slot in 20) or SAND (pressed, one slot in ten); stone
    // touching dust and salt becomes CLST, using one of each.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
