#pragma once

#include "physics/tables/Element.h"

// FIGH: Fighter. Tries to kill stickmen. You must first give it an element to kill him with.
class Element_FIGH : public Element
{
public:
    Element_FIGH();

    // Steers the fighter towards the nearer player figure, emitting once it is close and holds
    // something deadly, then runs the figure step on its record. Returns 1 when its record number was invalid
    // and it was removed, else 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
