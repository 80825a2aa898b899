#pragma once

#include "physics/Element.h"

// C-5: Cold explosive, set off by anything cold.
class Element_C5 : public Element
{
public:
    Element_C5();
};
