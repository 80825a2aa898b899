#pragma once

#include "physics/tables/Element.h"

// RIME: Solid, created when steam cools rapidly and goes through sublimation.
class Element_RIME : public Element
{
public:
    Element_RIME();

    // Turns into FOG under a spark or beside living fog. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
