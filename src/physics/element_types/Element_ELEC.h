#pragma once

#include "physics/tables/Element.h"

// ELEC: Electrons. Sparks electronics, reacts with NEUT and WATR.
class Element_ELEC : public Element
{
public:
    Element_ELEC();

    // Shatters glass, splits water, feeds DEUT and EXOT, turns neutrons and protons into hydrogen and sparks
    // conductors.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A glow in its own colour.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
