#pragma once

#include "physics/Element.h"

// SHD3: Shield lvl 3.
class Element_SHLD3 : public Element
{
public:
    Element_SHLD3();
};
