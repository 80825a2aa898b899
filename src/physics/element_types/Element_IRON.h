#pragma once

#include "physics/tables/Element.h"

// IRON: Rusts with salt, can be used for electrolysis of WATR.
class Element_IRON : public Element
{
public:
    Element_IRON();

    // Rusts into breakable metal beside water, salt and oxygen.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
