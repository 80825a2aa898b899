#pragma once

#include "physics/tables/Element.h"

// PVOD: Powered VOID. When activated, destroys entering particles.
class Element_PVOD : public Element
{
public:
    Element_PVOD();

    // Follows its power state as the powered clone does; the movement rules destroy while it is on.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Redder the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
