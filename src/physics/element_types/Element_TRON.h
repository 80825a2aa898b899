#pragma once

#include "physics/tables/Element.h"

// TRON: Smart particles, Travels in straight lines and avoids obstacles. Grows with time.
class Element_TRON : public Element
{
public:
    Element_TRON();

    // A head steers towards free space and moves one pixel, leaving a trail that fades; an ageless trail
    // segment stays.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // The colour of its hue; the head glows, a crashed end flares, a fading segment turns transparent.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // How much free space a head at (x, y) sees in direction (0 left, 1 up, 2 right, 3 down) within
    // length pixels: the pixels ahead until the first blocked one, and beside each of them as far as the
    // rest of the length reaches. A pixel counts as free when a head arriving there in time finds it so.
    static int Steer(Simulation* sim, int x, int y, int direction, int index, int length);
};
