#pragma once

#include "physics/Element.h"

// EXOT: Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.
class Element_EXOT : public Element
{
public:
    Element_EXOT();
};
