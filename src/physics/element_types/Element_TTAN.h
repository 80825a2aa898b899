#pragma once

#include "physics/tables/Element.h"

// TTAN: Titanium. Higher melting temperature than most other metals, blocks all air pressure.
class Element_TTAN : public Element
{
public:
    Element_TTAN();

    // Blocks air and ambient heat in its cell where it forms a wall.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
