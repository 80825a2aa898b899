#pragma once

#include "physics/Element.h"

class Element_BOYL : public Element
{
public:
    Element_BOYL();
};
