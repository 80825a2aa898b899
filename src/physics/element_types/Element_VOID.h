#pragma once

#include "physics/tables/Element.h"

// VOID: Hole, will drain away any particles.
class Element_VOID : public Element
{
public:
    Element_VOID();

    // Drains what moves into it (a movement rule); its step only tries its surround recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
