#pragma once

#include "physics/tables/Element.h"

// ANAR: Anti-air. Very light dust, which behaves opposite gravity.
class Element_ANAR : public Element
{
public:
    Element_ANAR();

    // Anti-air catches cold flame from CFLM, chilling it and lowering the pressure. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
