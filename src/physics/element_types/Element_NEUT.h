#pragma once

#include "physics/tables/Element.h"

// NEUT: Neutrons. Interact with matter in odd ways.
class Element_NEUT : public Element
{
public:
    Element_NEUT();

    // Transmutes the matter it passes, splits PLUT and fuses DEUT.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The same glow for every neutron.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Makes count / 50 particles of type (1 to 340) at (x, y), each at temp, stopping when no slot is
    // left, and raises the cell's pressure by 6 for each one meant.
    static void Burst(Simulation* sim, int count, int x, int y, int type, float temp);
    // The burst with the cell's pressure changed by pressurePerParticle for each particle meant; the
    // fusions of the neutron and the proton differ only in that sign.
    static void BurstWithPressure(Simulation* sim, int count, int x, int y, int type, float temp,
                                  float pressurePerParticle);
};
