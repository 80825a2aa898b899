#pragma once

#include "physics/Element.h"

// SPRK: Electricity. The basis of all electronics in GBX, travels along wires and other conductive elements.
class Element_SPRK : public Element
{
public:
    Element_SPRK();
};
