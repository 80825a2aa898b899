#pragma once

#include "physics/tables/Element.h"

// LIFE: Game Of Life! B3/S23
class Element_LIFE : public Element
{
public:
    Element_LIFE();

    // Makes WWLD when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Coloured by its rule and, for rules with more states, by its state.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
