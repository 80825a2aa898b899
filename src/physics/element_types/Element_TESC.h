#pragma once

#include "physics/tables/Element.h"

// TESC: Tesla coil! Creates lightning when sparked.
class Element_TESC : public Element
{
public:
    Element_TESC();

    // Becomes EMP when ringed by SWCH; its lightning is thrown by the sparks living in it.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
