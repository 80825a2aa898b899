#pragma once

#include "physics/tables/Element.h"

// FRME: Frame, can be used with pistons to push many particles.
class Element_FRME : public Element
{
public:
    Element_FRME();

    // Frames that pull only frames are lighter. Returns 0.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
