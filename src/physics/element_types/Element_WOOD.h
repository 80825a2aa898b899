#pragma once

#include "physics/Element.h"

class Element_WOOD : public Element
{
public:
    Element_WOOD();
};
