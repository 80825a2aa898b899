#pragma once

#include "physics/tables/Element.h"

// SHD2: Shield lvl 2.
class Element_SHLD2 : public Element
{
public:
    Element_SHLD2();

    // Grows shield around sparks, seeds shield into free space while resting and hardens into SHD3.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
