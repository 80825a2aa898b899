#pragma once

#include "physics/tables/Element.h"

// LAVA: Molten lava. Ignites flammable materials. Generated when metals and other materials melt, solidifies
// when cold.
class Element_LAVA : public Element
{
public:
    Element_LAVA();

    // Molten stone turns to iron when very hot (one slot in ten), melts forge alloys with their
    // neighbours, and the lava burns what it touches as fire does.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows from yellow-white to deep red as its life runs down.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
