#pragma once

#include "physics/tables/Element.h"

// ACEL: Accelerator, speeds up nearby elements.
class Element_ACEL : public Element
{
public:
    Element_ACEL();

    // Speeds up the flowing particles on its four sides.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows when it acted.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Multiplies the speed of the flowing particles beside (x, y) by factor; the particle's tmp tells
    // whether any was there.
    static void ScaleNeighbourSpeeds(Simulation* sim, int index, int x, int y, float factor);
};
