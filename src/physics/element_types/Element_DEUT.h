#pragma once

#include "physics/Element.h"

class Element_DEUT : public Element
{
public:
    Element_DEUT();
};
