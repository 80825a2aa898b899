#pragma once

#include "physics/tables/Element.h"

// FRZZ: Freeze powder. When melted, forms ice that always cools. Spreads with regular water.
class Element_FRZZ : public Element
{
public:
    Element_FRZZ();

    // Turns a water neighbour into freeze water and is used up doing so. Returns 1 then.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
