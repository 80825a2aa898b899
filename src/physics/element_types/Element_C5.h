#pragma once

#include "physics/tables/Element.h"

// C-5: Cold explosive, set off by anything cold.
class Element_C5 : public Element
{
public:
    Element_C5();

    // Anything cold, or cold flame, within two pixels may set it off as cold flame that chills that neighbour
    // and raises the pressure. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
