#pragma once

#include "physics/tables/Element.h"

// TUNG: Tungsten. Brittle metal with a very high melting point.
class Element_TUNG : public Element
{
public:
    Element_TUNG();

    // Melts, bursts or burns once too hot (sooner beside oxygen) and shatters on a sudden pressure change.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A glow that grows with the temperature above 2195 K.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
