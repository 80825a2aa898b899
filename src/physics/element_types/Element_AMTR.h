#pragma once

#include "physics/tables/Element.h"

// AMTR: Anti-Matter, destroys a majority of particles.
class Element_AMTR : public Element
{
public:
    Element_AMTR();

    // Annihilates what it touches, now and then into light, and is used up by the fourth contact.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The plain colour for every antimatter particle.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
