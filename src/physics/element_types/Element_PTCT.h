#pragma once

#include "physics/tables/Element.h"

// PTCT: Semi-conductor. Only conducts electricity when cold. (Less than 100C)
class Element_PTCT : public Element
{
public:
    Element_PTCT();

    // Cools towards 295 K; becomes PSNS when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
