#pragma once

#include "physics/Element.h"

// EMP: Electromagnetic pulse. Breaks activated electronics.
class Element_EMP : public Element
{
public:
    Element_EMP();
};
