#pragma once

#include "physics/tables/Element.h"

// VIRS: Virus. Turns everything it touches into virus.
class Element_VIRS : public Element
{
public:
    Element_VIRS();

    // Shared by VIRS, VRSS and VRSG: infects neighbours, takes up and spreads the cure from soap, burns in
    // plasma, counts down its death, and makes BCLN (VRSS: CLNE) when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Blurred, without decoration.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
