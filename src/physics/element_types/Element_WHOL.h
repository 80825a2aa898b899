#pragma once

#include "physics/tables/Element.h"

// VENT: Air vent, creates pressure and pushes other particles away.
class Element_WHOL : public Element
{
public:
    Element_WHOL();

    // Air vent: pushes away what moves at it (a movement rule); its step only tries its recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
