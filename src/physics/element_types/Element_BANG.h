#pragma once

#include "physics/tables/Element.h"

// TNT: TNT, explodes all at once.
class Element_BANG : public Element
{
public:
    Element_BANG();

    // Idle TNT lights from heat or a flame beside it (LN2 beside it makes it C-5); a lit block lights its
    // whole connected body, which explodes two steps later into embers, fire and smoke. Returns 1 when it
    // exploded or froze.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
