#pragma once

#include "physics/Element.h"

class Element_LIGH : public Element
{
public:
    Element_LIGH();
};
