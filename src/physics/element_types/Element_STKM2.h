#pragma once

#include "physics/tables/Element.h"

// STK2: Second stickman. Don't kill him! Control with wasd.
class Element_STKM2 : public Element
{
public:
    Element_STKM2();

    // Runs the second player figure. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
