#pragma once

#include "physics/tables/Element.h"

// FOG: Fog, created when an electric current is passed through RIME.
class Element_FOG : public Element
{
public:
    Element_FOG();

    // Freezes into RIME on solids once its life has run out; sparks keep it alive. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
