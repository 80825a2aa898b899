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
    // Makes type (an element id, or kWindType) the element the figure emits, when a figure can emit it:
    // wind, powders, liquids, gases, energy particles, LOVE and LOLZ; lightning and the tesla coil give
    // lightning. A flying figure keeps its element instead of taking plasma; other types change nothing.
    static void ChooseEmitElement(const Simulation* sim, StickmanRecord& figure, int type);
};
