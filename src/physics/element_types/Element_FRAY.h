#pragma once

#include "physics/tables/Element.h"

// FRAY: Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY.
class Element_FRAY : public Element
{
public:
    Element_FRAY();

    // Pushes or pulls the non-solid particles in line with each spark beside it by its temperature.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
