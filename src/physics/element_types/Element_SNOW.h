#pragma once

#include "physics/tables/Element.h"

// SNOW: Light particles. Created when ICE breaks under pressure.
class Element_SNOW : public Element
{
public:
    Element_SNOW();

    // Snow from freeze water keeps cooling; salt melts snow into SLTW. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
