#pragma once

#include "physics/Element.h"

// GLOW: Glow, Glows under pressure.
class Element_GLOW : public Element
{
public:
    Element_GLOW();
};
