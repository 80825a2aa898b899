#pragma once

#include "physics/Element.h"
#include "physics/StickmanRecord.h"

// STKM: Stickman. Don't kill him! Control with the arrow keys.
class Element_STKM : public Element
{
public:
    Element_STKM();

    // Puts the legs of a figure whose head is particle index straight under it at rest, and clears its
    // controls and emission counter.
    static void PlaceLegs(Simulation* sim, StickmanRecord& figure, int index);
};
