#pragma once

#include "physics/tables/Element.h"

// FSEP: Fuse Powder. Burns slowly like FUSE.
class Element_FSEP : public Element
{
public:
    Element_FSEP();

    // Fuse powder: lit by sparks or heat, burns down spitting plasma and ends as plasma. Returns 1 when it
    // changed type.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
