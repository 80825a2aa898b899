#pragma once

#include "physics/tables/Element.h"

// SMKE: Smoke, created by fire.
class Element_SMKE : public Element
{
public:
    Element_SMKE();

    // Smoke ringed by BIZS turns into MORT.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A soft grey haze in the fire layer, the same for every particle.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
