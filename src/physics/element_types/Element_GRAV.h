#pragma once

#include "physics/Element.h"

class Element_GRAV : public Element
{
public:
    Element_GRAV();
};
