#pragma once

#include "physics/tables/Element.h"

// GLAS: Glass. Meltable. Shatters under pressure, and refracts photons.
class Element_GLAS : public Element
{
public:
    Element_GLAS();

    // Shatters into BGLA when the pressure of its cell jumps by more than 0.25 in a frame.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
