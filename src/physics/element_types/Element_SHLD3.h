#pragma once

#include "physics/tables/Element.h"

// SHD3: Shield lvl 3.
class Element_SHLD3 : public Element
{
public:
    Element_SHLD3();

    // Hardens shields beside it, grows shield around sparks and rarely seeds new shield.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
