#pragma once

#include "physics/tables/Element.h"

// CONV: Converter. Converts everything into whatever it first touches.
class Element_CONV : public Element
{
public:
    Element_CONV();

    // Learns a target element from what touches it, then turns every touching particle into it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
