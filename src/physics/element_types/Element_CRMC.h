#pragma once

#include "physics/tables/Element.h"

// CRMC: Ceramic. Gets stronger under pressure.
class Element_CRMC : public Element
{
public:
    Element_CRMC();

    // Crumbles into CLST under strong negative pressure.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A shade of its own.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
