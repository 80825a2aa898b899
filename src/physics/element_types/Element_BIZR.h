#pragma once

#include "physics/tables/Element.h"

// BIZR: Bizarre... contradicts the normal state changes. Paints other elements with its deco color.
class Element_BIZR : public Element
{
public:
    Element_BIZR();

    // Shared by BIZR, BIZG and BIZS: moves the decoration colour of its neighbours within two pixels 5 %
    // towards its own.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Shared by BIZR, BIZG and BIZS: coloured from the wavelengths in ctype, glowing while it moves.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
