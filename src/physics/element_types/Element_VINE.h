#pragma once

#include "physics/Element.h"

// VINE: Vine, can grow along WOOD.
class Element_VINE : public Element
{
public:
    Element_VINE();
};
