#pragma once

#include "physics/tables/Element.h"

// COAL: Coal, Burns very slowly. Gets red when hot.
class Element_COAL : public Element
{
public:
    Element_COAL();

    // The step of COAL and BCOL: slow burning once lit, crushing of COAL under pressure, and the BCOL
    // reactions with dust and metals under pressure.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Grey that lightens with the hottest temperature reached, reddening while hot. Shared by BCOL.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
