#pragma once

#include "physics/tables/Element.h"

// SLTW: Saltwater, conducts electricity, difficult to freeze.
class Element_SLTW : public Element
{
public:
    Element_SLTW();

    // Puts out flames, kills plants, dissolves salt, burns with rubidium and makes SOAP with broken coal
    // (one slot in ten).
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
