#pragma once

#include "physics/tables/Element.h"

// FUSE: Burns slowly. Ignites at somewhat high temperatures or with electricity.
class Element_FUSE : public Element
{
public:
    Element_FUSE();

    // A lit fuse burns down, spitting plasma, and ends as plasma; pressure wears it into fuse powder. Sparks
    // and great heat light it. Returns 1 when it changed type.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
