#pragma once

#include "physics/tables/Element.h"

// BTRY: Battery. Generates infinite electricity.
class Element_BTRY : public Element
{
public:
    Element_BTRY();

    // Sparks the idle conductors around it, every frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
