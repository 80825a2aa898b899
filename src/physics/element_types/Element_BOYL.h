#pragma once

#include "physics/Element.h"

// BOYL: Boyle, variable pressure gas. Expands when heated.
class Element_BOYL : public Element
{
public:
    Element_BOYL();
};
