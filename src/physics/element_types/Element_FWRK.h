#pragma once

#include "physics/tables/Element.h"

// FWRK: Original version of fireworks, activated by heat/neutrons.
class Element_FWRK : public Element
{
public:
    Element_FWRK();

    // Launched by heat, or by a ctype of 1, it rises with a little scatter and bursts into embers of a random
    // colour; GRAV beside it makes it FIRW. Returns 1 when it burst or changed.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
