#pragma once

#include "physics/tables/Element.h"

// INVS: Invisible to particles while under pressure.
class Element_INVIS : public Element
{
public:
    Element_INVIS();

    // Notes whether the pressure of its cell lets particles through (the movement rules read it).
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Shows itself while it lets particles through.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
