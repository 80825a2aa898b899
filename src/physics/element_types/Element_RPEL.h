#pragma once

#include "physics/tables/Element.h"

// RPEL: Repels or attracts particles based on its temperature.
class Element_RPEL : public Element
{
public:
    Element_RPEL();

    // Pushes (above 273.15 K) or pulls (below) non-solid particles within ten pixels, eleven a frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
