#pragma once

#include "physics/tables/Element.h"

// DLAY: Conducts with temperature-dependent delay. (use HEAT/COOL).
class Element_DLAY : public Element
{
public:
    Element_DLAY();

    // Starts a delay of (temp - 272.65) frames from a PSCN spark, hands it to idle delays around it and
    // sparks NSCN when it ends.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Brighter the more of the delay is left.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
