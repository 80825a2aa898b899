#pragma once

#include "physics/tables/Element.h"

// CAUS: Caustic Gas, acts like ACID.
class Element_CAUS : public Element
{
public:
    Element_CAUS();

    // Dissolves neighbours as ACID does and turns CO2 into BOYL; used up when weak.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
