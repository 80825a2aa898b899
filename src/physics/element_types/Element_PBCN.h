#pragma once

#include "physics/tables/Element.h"

// PBCN: Powered breakable clone.
class Element_PBCN : public Element
{
public:
    Element_PBCN();

    // A powered clone that breaks under pressure; returns 1 when it fell apart.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Orange the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
