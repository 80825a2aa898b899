#pragma once

#include "physics/Element.h"

class Element_FIRE : public Element
{
public:
    Element_FIRE();
};
