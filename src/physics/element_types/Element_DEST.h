#pragma once

#include "physics/tables/Element.h"

// DEST: More destructive Bomb, can break through virtually anything.
class Element_DEST : public Element
{
public:
    Element_DEST();

    // Hits a random pixel within two: destroys or heats it, makes neutrons of nuclear fuel and plasma of
    // insulator, and builds up huge pressure while its strength lasts. Returns the recipe's result.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A long flare once it has hit something, else a spark. Returns 0.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
