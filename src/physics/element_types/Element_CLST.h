#pragma once

#include "physics/tables/Element.h"

// CLST: Clay dust. Produces paste when mixed with water.
class Element_CLST : public Element
{
public:
    Element_CLST();

    // Clay makes PSTE with water and TNT with NITR, and clumps together, the more strongly the colder.
    // Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Shades the colour by the variation in tmp.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
