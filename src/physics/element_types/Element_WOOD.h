#pragma once

#include "physics/tables/Element.h"

// WOOD: Wood, flammable.
class Element_WOOD : public Element
{
public:
    Element_WOOD();

    // Records charring, turns into COAL when very hot (one slot in ten) and into IGNC beside gunpowder.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Darkens with charring and heat, and frosts over when cold.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
