#pragma once

#include "physics/tables/Element.h"

// EXOT: Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.
class Element_EXOT : public Element
{
public:
    Element_EXOT();

    // Gathers and shares charge, pressurises its cell, turns into WARP when overcharged or hot and
    // pressed, and takes the form of its neighbours while excited.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Flashes with charge, shimmers with temperature and glows grey when excited.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
