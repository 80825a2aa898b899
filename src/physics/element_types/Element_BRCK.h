#pragma once

#include "physics/tables/Element.h"

// BRCK: Brick, breakable building material.
class Element_BRCK : public Element
{
public:
    Element_BRCK();

    // Brick ringed by ETRD becomes FRME.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Bricks of a powered pipe's shell (tmp 1) glow blue.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
