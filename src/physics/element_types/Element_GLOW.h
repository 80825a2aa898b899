#pragma once

#include "physics/tables/Element.h"

// GLOW: Glow, Glows under pressure.
class Element_GLOW : public Element
{
public:
    Element_GLOW();

    // Reacts with water, EXOT and ANAR, records the pressure and motion around it for its colour, and makes
    // LOVE when ringed by BIZS.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Coloured by its temperature, the pressure and the motion.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
