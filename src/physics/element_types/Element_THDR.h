#pragma once

#include "physics/tables/Element.h"

// THDR: Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.
class Element_THDR : public Element
{
public:
    Element_THDR();

    // Sparks every idle conductor within two pixels (but water) and vanishes; anything else but flames,
    // clones, diamond and sparks makes it burst with pressure (in legacy heat it may turn to fire). Returns 1
    // when it vanished.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A blue-white fiery glow. Returns 1: all thunder looks alike.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
