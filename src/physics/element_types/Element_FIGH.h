#pragma once

#include "physics/Element.h"

class Element_FIGH : public Element
{
public:
    Element_FIGH();
};
