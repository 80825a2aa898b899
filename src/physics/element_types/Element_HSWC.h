#pragma once

#include "physics/particles/Particle.h"
#include "physics/tables/Element.h"
#include "physics/tables/ElementIds.h"

// HSWC: Heat switch. Conducts heat only when activated.
class Element_HSWC : public Element
{
public:
    // The life of a switch that is on; below it the life counts down to 0, off.
    static constexpr int kOnLife = 10;

    Element_HSWC();

    // Whether particles of the type can keep heat from passing by their state: only heat switches can.
    static bool SwitchesHeat(int type) { return type == PT_HSWC; }
    // Whether the particle keeps heat from passing for being a heat switch that is not on.
    static bool BlocksHeat(int type, const Particle& particle)
    {
        return SwitchesHeat(type) && particle.life != kOnLife;
    }

    // Passes its on and off states to heat switches within two pixels.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Redder the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
