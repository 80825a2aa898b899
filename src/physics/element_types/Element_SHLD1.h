#pragma once

#include "physics/Element.h"

// SHLD: Shield, spark it to grow.
class Element_SHLD1 : public Element
{
public:
    Element_SHLD1();
};
