#pragma once

#include "physics/Element.h"

// WOOD: Wood, flammable.
class Element_WOOD : public Element
{
public:
    Element_WOOD();
};
