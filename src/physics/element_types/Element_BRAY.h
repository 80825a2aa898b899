#pragma once

#include "physics/tables/Element.h"

// BRAY: Ray Point. Rays create points when they collide.
class Element_BRAY : public Element
{
public:
    Element_BRAY();

    // Fades with its life, in the colour of the ray's wavelengths.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
