#pragma once

#include "physics/tables/Element.h"

// WARP: Displaces other elements.
class Element_WARP : public Element
{
public:
    Element_WARP();

    // Swaps places with what is next to it; hot warp pressurises its cell and sheds electrons.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Invisible.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
