#pragma once

#include "physics/tables/Element.h"

// SHD4: Shield lvl 4.
class Element_SHLD4 : public Element
{
public:
    Element_SHLD4();

    // Hardens SHD2 beside it, grows shield around sparks and rarely seeds new shield.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
