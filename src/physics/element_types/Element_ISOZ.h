#pragma once

#include "physics/tables/Element.h"

// ISOZ: Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.
class Element_ISOZ : public Element
{
public:
    Element_ISOZ();

    // Decays into a photon under negative pressure (ISZS shares this step).
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
