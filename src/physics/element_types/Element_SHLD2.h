#pragma once

#include "physics/Element.h"

class Element_SHLD2 : public Element
{
public:
    Element_SHLD2();
};
