#pragma once

#include "physics/Element.h"

// WWLD: WireWorld wires, conducts based on a set of GOL-like rules.
class Element_WIRE : public Element
{
public:
    Element_WIRE();
};
