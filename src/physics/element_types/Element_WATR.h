#pragma once

#include "physics/Element.h"

// WATR: Water. Conducts electricity, freezes, and extinguishes fires.
class Element_WATR : public Element
{
public:
    Element_WATR();
};
