#pragma once

#include "physics/tables/Element.h"

// NBLE: Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.
class Element_NBLE : public Element
{
public:
    Element_NBLE();

    // Fuses when hot under high pressure; makes ANAR with dust.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
