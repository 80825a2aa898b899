#pragma once

#include "physics/Element.h"

class Element_SPNG : public Element
{
public:
    Element_SPNG();
};
