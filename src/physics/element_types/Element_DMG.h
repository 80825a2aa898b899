#pragma once

#include "physics/tables/Element.h"

// DMG: Generates damaging pressure and breaks any elements it hits.
class Element_DMG : public Element
{
public:
    Element_DMG();

    // On touching anything it vanishes, pushing every particle within 25 pixels outward and breaking what
    // pressure breaks. Returns 1 when it went off.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Flared. Returns 1: every particle looks alike.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
