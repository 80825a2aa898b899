#pragma once

#include "physics/tables/Element.h"

// SPNG: Sponge, absorbs water. Is not a moving solid.
class Element_SPNG : public Element
{
public:
    Element_SPNG();

    // Soaks up water at moderate pressure and heat, drips it out otherwise, shares it with nearby sponge,
    // dries out in fire or heat as steam, and makes STOR when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Darker the more water it holds.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
