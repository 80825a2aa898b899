#pragma once

#include "physics/tables/Element.h"

// SAND: Sand, Heavy particles. Melts into glass.
class Element_SAND : public Element
{
public:
    Element_SAND();

    // Sand touching both water and dust becomes GOO, using one of each; ringed by EXOT it becomes EQVE.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
