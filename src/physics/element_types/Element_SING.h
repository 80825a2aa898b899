#pragma once

#include "physics/tables/Element.h"

// SING: Singularity. Creates huge amounts of negative pressure and destroys everything.
class Element_SING : public Element
{
public:
    Element_SING();

    // Draws in the air and swallows what it touches; bursts into energy particles when its pull runs out.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
