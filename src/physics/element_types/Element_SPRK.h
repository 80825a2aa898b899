#pragma once

#include "physics/Element.h"

class Element_SPRK : public Element
{
public:
    Element_SPRK();
};
