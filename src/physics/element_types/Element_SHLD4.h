#pragma once

#include "physics/Element.h"

class Element_SHLD4 : public Element
{
public:
    Element_SHLD4();
};
