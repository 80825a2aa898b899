#pragma once

#include "physics/tables/Element.h"

// BOYL: Boyle, variable pressure gas. Expands when heated.
class Element_BOYL : public Element
{
public:
    Element_BOYL();

    // Pulls the air pressure around it towards a hundredth of its temperature, turns water into fog and
    // oxygen into water.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
