#pragma once

#include "physics/Element.h"

// HSWC: Heat switch. Conducts heat only when activated.
class Element_HSWC : public Element
{
public:
    Element_HSWC();

    // Passes its on and off states to heat switches within two pixels.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Redder the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
