#pragma once

#include "physics/Element.h"

// GOLD: Corrosion resistant metal, will reverse corrosion of iron.
class Element_GOLD : public Element
{
public:
    Element_GOLD();
};
