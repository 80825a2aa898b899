#pragma once

#include "physics/tables/Element.h"

// PCLN: Powered clone. When activated, duplicates any particles it touches.
class Element_PCLN : public Element
{
public:
    Element_PCLN();

    // Learns its element and, while switched on, emits it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Yellower the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
