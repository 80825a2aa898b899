#pragma once

#include "physics/tables/Element.h"

// VRSG: Gas Virus. Turns everything it touches into virus.
class Element_VRSG : public Element
{
public:
    Element_VRSG();

    // A faint glow of half its colour, without decoration.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
