#pragma once

#include "physics/tables/Element.h"

// ARAY: Ray Emitter. Rays create points when they collide.
class Element_ARAY : public Element
{
public:
    Element_ARAY();

    // Fires a ray away from each fresh spark beside it, laying ray points, then tries its surround
    // recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
