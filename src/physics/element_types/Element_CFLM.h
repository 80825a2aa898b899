#pragma once

#include "physics/tables/Element.h"

// CFLM: Sub-zero flame.
class Element_CFLM : public Element
{
public:
    Element_CFLM();

    // Colour from a black to pale blue-cyan ramp by half the remaining life.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
