#pragma once

#include "physics/tables/Element.h"

// LRBD: Liquid Rubidium.
class Element_LRBD : public Element
{
public:
    Element_LRBD();
};
