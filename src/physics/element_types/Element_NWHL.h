#pragma once

#include "physics/Element.h"

// WHOL: White hole, pushes away other particles with gravity. (Requires Newtonian gravity)
class Element_NWHL : public Element
{
public:
    Element_NWHL();
};
