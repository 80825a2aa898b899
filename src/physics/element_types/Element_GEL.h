#pragma once

#include "physics/tables/Element.h"

// GEL: Gel. A liquid with variable viscosity and heat conductivity.
class Element_GEL : public Element
{
public:
    Element_GEL();

    // Soaks up water and some solutions, evens its water out with sponge and gel, and pulls towards what
    // it touches while not full.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // From orange when dry to blue when full.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
