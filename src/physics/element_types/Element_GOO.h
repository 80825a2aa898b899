#pragma once

#include "physics/tables/Element.h"

// GOO: Deforms and disappears under pressure.
class Element_GOO : public Element
{
public:
    Element_GOO();

    // Loosens under pressure and then drifts with the air until it fades; turns into plant beside water.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
