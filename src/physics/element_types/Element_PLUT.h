#pragma once

#include "physics/tables/Element.h"

// PLUT: Plutonium. Heavy, fissle particles. Generates neutrons under pressure.
class Element_PLUT : public Element
{
public:
    Element_PLUT();

    // Turns into a neutron now and then under pressure.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
