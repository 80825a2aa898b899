#pragma once

#include "physics/Element.h"

class Element_VRSG : public Element
{
public:
    Element_VRSG();
};
