#pragma once

#include "physics/Element.h"

class Element_WATR : public Element
{
public:
    Element_WATR();
};
