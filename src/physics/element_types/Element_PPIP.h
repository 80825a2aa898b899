#pragma once

#include "physics/Element.h"

class Element_PPIP : public Element
{
public:
    Element_PPIP();
};
