#pragma once

#include "physics/tables/Element.h"

// PSTS: Solid form of PSTE.
class Element_PSTS : public Element
{
public:
    Element_PSTS();
};
