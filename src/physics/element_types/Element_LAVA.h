#pragma once

#include "physics/Element.h"

class Element_LAVA : public Element
{
public:
    Element_LAVA();
};
