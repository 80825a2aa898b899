#pragma once

#include "physics/tables/Element.h"

// WTRV: Steam. Produced from hot water.
class Element_WTRV : public Element
{
public:
    Element_WTRV();

    // Burns with rubidium (outside the legacy heat mode), turns into ACID over molten salt and into LIGH
    // when colliding fast with other steam; steam from fire cools slowly.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
