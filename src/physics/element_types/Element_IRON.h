#pragma once

#include "physics/Element.h"

class Element_IRON : public Element
{
public:
    Element_IRON();
};
