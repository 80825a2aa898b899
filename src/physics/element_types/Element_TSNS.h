#pragma once

#include "physics/tables/Element.h"

// TSNS: Temperature sensor, creates a spark when there's a nearby particle with a greater temperature.
class Element_TSNS : public Element
{
public:
    Element_TSNS();

    // Sparks around itself one frame after a hotter particle came within range.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
