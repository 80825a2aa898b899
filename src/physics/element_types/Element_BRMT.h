#pragma once

#include "physics/tables/Element.h"

// BRMT: Broken metal. Created when iron rusts or when when metals break from pressure.
class Element_BRMT : public Element
{
public:
    Element_BRMT();

    // Hot broken metal beside broken electronics makes thermite.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
