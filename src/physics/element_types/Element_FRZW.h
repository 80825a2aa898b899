#pragma once

#include "physics/tables/Element.h"

// FRZW: Freeze water. Hybrid liquid formed when Freeze powder melts.
class Element_FRZW : public Element
{
public:
    Element_FRZW();

    // Spreads into water and freezes into ever-cooling ice, the sooner the lower its life. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
