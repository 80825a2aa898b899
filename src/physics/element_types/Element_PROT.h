#pragma once

#include "physics/tables/Element.h"

// PROT: Protons. Transfer heat to materials, and removes sparks.
class Element_PROT : public Element
{
public:
    Element_PROT();

    // Heats what it passes, puts sparks out, fuses DEUT and turns the energy of head-on hits into matter.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The same glow for every proton.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // The neutron's burst (Element_NEUT::Burst) with the cell's pressure lowered instead.
    static void Burst(Simulation* sim, int count, int x, int y, int type, float temp);
};
