#pragma once

#include "physics/tables/Element.h"

// YEST: Yeast, grows when warm (~37C).
class Element_YEST : public Element
{
public:
    Element_YEST();

    // Turns into DYST beside DYST outside legacy heat, and multiplies when warm (303 to 317 K).
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
