#pragma once

#include "physics/tables/Element.h"

// HYGN: Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.
class Element_H2 : public Element
{
public:
    Element_H2();

    // Turns diesel into oil under pressure, burns with flames and hot lava, and fuses into NBLE when hot
    // and pressed. Returns 1 when the particle burned, fused or reacted.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
