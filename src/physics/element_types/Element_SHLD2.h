#pragma once

#include "physics/Element.h"

// SHD2: Shield lvl 2.
class Element_SHLD2 : public Element
{
public:
    Element_SHLD2();
};
