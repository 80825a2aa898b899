#pragma once

#include "physics/Element.h"

class Element_VIRS : public Element
{
public:
    Element_VIRS();
};
