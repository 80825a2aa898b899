#pragma once

#include "physics/Element.h"

// SHD4: Shield lvl 4.
class Element_SHLD4 : public Element
{
public:
    Element_SHLD4();
};
