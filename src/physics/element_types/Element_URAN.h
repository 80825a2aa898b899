#pragma once

#include "physics/tables/Element.h"

// URAN: Uranium. Heavy particles. Generates heat under pressure.
class Element_URAN : public Element
{
public:
    Element_URAN();

    // Heats itself under pressure.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
