#pragma once

#include "physics/tables/Element.h"

// BUBW: Carbonated water. Slowly releases CO2.
class Element_CBNW : public Element
{
public:
    Element_CBNW();

    // Fizzes out as CO2 at low pressure, on touching solids and after a countdown started by powders; the
    // countdown spreads through touching carbonated water. Makes LOLZ when ringed by BIZS.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Adds the shimmer in tmp2 to the colour, bluest in blue.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
