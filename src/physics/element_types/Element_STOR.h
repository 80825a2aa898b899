#pragma once

#include "physics/tables/Element.h"

// STOR: Storage. Captures and stores a single particle. Releases when charged with PSCN, also passes to PIPE.
class Element_STOR : public Element
{
public:
    Element_STOR();

    // Takes in one non-solid particle within two pixels and lets it out when sparked through PSCN.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows while it holds a particle.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Lets the stored particle out on the first free pixel of the rows below, at and above (x, y),
    // each tried at, right of and left of it, and cools the storage down.
    static void Release(Simulation* sim, Particle& storage, int x, int y);
};
