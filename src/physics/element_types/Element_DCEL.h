#pragma once

#include "physics/tables/Element.h"

// DCEL: Decelerator, slows down nearby elements.
class Element_DCEL : public Element
{
public:
    Element_DCEL();

    // Slows down the flowing particles on its four sides.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows when it acted.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
