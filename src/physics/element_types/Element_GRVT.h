#pragma once

#include "physics/Element.h"

// GRVT: Gravitons. Create Newtonian Gravity.
class Element_GRVT : public Element
{
public:
    Element_GRVT();
};
