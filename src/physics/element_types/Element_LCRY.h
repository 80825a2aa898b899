#pragma once

#include "physics/Element.h"

class Element_LCRY : public Element
{
public:
    Element_LCRY();
};
