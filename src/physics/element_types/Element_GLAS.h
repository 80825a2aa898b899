#pragma once

#include "physics/Element.h"

class Element_GLAS : public Element
{
public:
    Element_GLAS();
};
