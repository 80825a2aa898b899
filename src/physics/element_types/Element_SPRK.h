#pragma once

#include "physics/tables/Element.h"

// SPRK: Electricity. The basis of all electronics in GBX, travels along wires and other conductive elements.
class Element_SPRK : public Element
{
public:
    Element_SPRK();

    // Passes the charge to nearby conductors, acts as the element it lives in and turns back into it when its
    // life runs out. Returns 1 when it removed itself.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A spark on the fire layer, half as bright as its colour.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
