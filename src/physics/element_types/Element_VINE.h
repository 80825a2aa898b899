#pragma once

#include "physics/tables/Element.h"

// VINE: Vine, can grow along WOOD.
class Element_VINE : public Element
{
public:
    Element_VINE();

    // Grows one pixel in a random direction and leaves plant behind; turns TTAN into SHLD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
