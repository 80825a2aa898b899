#pragma once

#include "physics/tables/Element.h"

// DEUT: Deuterium oxide. Volume changes with temp, radioactive with neutrons.
class Element_DEUT : public Element
{
public:
    Element_DEUT();

    // Holds as much deuterium as its temperature and the gravity allow, taking in touching DEUT or
    // spilling into free pixels, and evens out with DEUT nearby.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows brighter the more it holds.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
