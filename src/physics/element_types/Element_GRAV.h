#pragma once

#include "physics/tables/Element.h"

// GRAV: Very light dust. Changes colour based on velocity.
class Element_GRAV : public Element
{
public:
    Element_GRAV();

    // GRAV ringed by ETRD becomes GPMP.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A colour that cycles with the frame counter and grows with the speed.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
