#pragma once

#include "physics/tables/Element.h"

// VIBR: Vibranium. Stores energy and releases it in violent explosions.
class Element_VIBR : public Element
{
public:
    Element_VIBR();

    // Stores heat and pressure as energy and, once full, counts down to an explosion into EXOT (BVBR
    // shares this step).
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Green with stored energy; flickers while counting down (BVBR shares this draw).
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
