#pragma once

#include "physics/tables/Element.h"

// VRSS: Solid Virus. Turns everything it touches into virus.
class Element_VRSS : public Element
{
public:
    Element_VRSS();

    // Without decoration.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
