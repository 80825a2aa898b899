#pragma once

#include "physics/Element.h"

class Element_CLST : public Element
{
public:
    Element_CLST();
};
