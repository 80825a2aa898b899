#pragma once

#include "physics/Element.h"

// OXYG: Oxygen gas. Ignites easily.
class Element_O2 : public Element
{
public:
    Element_O2();
};
