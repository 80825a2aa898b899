#pragma once

#include "physics/tables/Element.h"

// BMTL: Breakable metal. Common conductive building material, can melt and break under pressure.
class Element_BMTL : public Element
{
public:
    Element_BMTL();

    // Corrosion spreads from charged breakable metal into iron and metal; spent charge breaks it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
