#pragma once

#include "physics/tables/Element.h"

// BOMB: Bomb. Explodes and destroys all surrounding particles when it touches something.
class Element_BOMB : public Element
{
public:
    Element_BOMB();

    // A bomb touching anything but clones, diamond, vibranium, embers and other bombs blows a round hole,
    // filled with embers; NITR makes it DEST. Returns 1 when it went off or changed.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Flared. Returns 1: every bomb looks alike.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
