#pragma once

#include "physics/tables/Element.h"

// PRTO: Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)
class Element_PRTO : public Element
{
public:
    Element_PRTO();

    // Lets the particles of its channel's store out onto the empty pixels around it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A blue swirl.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
