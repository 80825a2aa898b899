#pragma once

#include "physics/tables/Element.h"

// GBMB: Gravity bomb. Sticks to the first object it touches then produces a strong gravity push.
class Element_GBMB : public Element
{
public:
    Element_GBMB();

    // Sticks on first contact, then holds its cell's gravity mass at a push and then a pull until its
    // countdown ends. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A flare before contact, a spark after. Returns 0.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
