#pragma once

#include "physics/tables/Element.h"

// NTCT: Semi-conductor. Only conducts electricity when hot. (More than 100C)
class Element_NTCT : public Element
{
public:
    Element_NTCT();

    // Cools towards 295 K; becomes TSNS when ringed by ETRD. Also run by sparks living in NTCT or PTCT.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The semiconductors cool by 2.5 K a frame while above 295 K.
    static void CoolDown(Particle& particle);
};
