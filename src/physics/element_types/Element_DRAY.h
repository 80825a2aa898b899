#pragma once

#include "physics/tables/Element.h"

// DRAY: Duplicator ray. Replicates a line of particles in front of it.
class Element_DRAY : public Element
{
public:
    Element_DRAY();

    // Copies the line of particles in front of it further along the same line, away from each fresh
    // spark beside it, then tries its surround recipe.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Whether (x, y) lies on the field.
    static bool InGrid(int x, int y);
};
