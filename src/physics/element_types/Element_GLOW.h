#pragma once

#include "physics/Element.h"

class Element_GLOW : public Element
{
public:
    Element_GLOW();
};
