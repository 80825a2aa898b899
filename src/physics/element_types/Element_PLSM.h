#pragma once

#include "physics/tables/Element.h"

// PLSM: Plasma, extremely hot.
class Element_PLSM : public Element
{
public:
    Element_PLSM();

    // Colour from the renderer's plasma gradient by the remaining life, drawn glowing.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
