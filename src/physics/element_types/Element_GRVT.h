#pragma once

#include "physics/tables/Element.h"

// GRVT: Gravitons. Create Newtonian Gravity.
class Element_GRVT : public Element
{
public:
    Element_GRVT();

    // Places Newtonian mass in its cell and turns ACID it passes into GLOW.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The same glow for every graviton.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
