#pragma once

#include "physics/tables/Element.h"

// GOLD: Corrosion resistant metal, will reverse corrosion of iron.
class Element_GOLD : public Element
{
public:
    Element_GOLD();

    // Reverses corrosion, takes sparks across a four-pixel gap and absorbs neutrons; makes DTEC when ringed
    // by PUMP.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A glitter that changes every frame.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
