#pragma once

#include "physics/tables/Element.h"

// ICE: Crushes under pressure. Cools down air.
class Element_ICEI : public Element
{
public:
    Element_ICEI();

    // Ice from freeze water keeps cooling; salt melts ice that is not too cold, and freeze powder beside it
    // freezes. Returns 0.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Ice and snow made from freeze water cool by 1 K per frame.
    static void KeepFreezing(Particle& frozen);
};
