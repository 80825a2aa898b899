#pragma once

#include "physics/tables/Element.h"

// BCLN: Breakable Clone.
class Element_BCLN : public Element
{
public:
    Element_BCLN();

    // A clone that breaks under pressure, then drifts with the air and dies after 80 to 119 frames.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
