#pragma once

#include "physics/tables/Element.h"

// LCRY: Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)
class Element_LCRY : public Element
{
public:
    Element_LCRY();

    // Charges and discharges its brightness, spreading the on and off states to neighbouring crystals.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Grey by brightness, or its decoration dimmed by it.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
