#pragma once

#include "physics/tables/Element.h"

// PSNS: Pressure sensor, creates a spark when the pressure is greater than its temperature.
class Element_PSNS : public Element
{
public:
    Element_PSNS();

    // Sparks around itself while the pressure of its cell is above its temperature minus 273.15.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
