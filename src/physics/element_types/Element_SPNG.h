#pragma once

#include "physics/Element.h"

// SPNG: Sponge, absorbs water. Is not a moving solid.
class Element_SPNG : public Element
{
public:
    Element_SPNG();
};
