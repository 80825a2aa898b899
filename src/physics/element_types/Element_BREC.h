#pragma once

#include "physics/tables/Element.h"

// BREL: Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns
// to EXOT.
class Element_BREC : public Element
{
public:
    Element_BREC();

    // Sparked broken electronics heat up under pressure and may turn exotic.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
