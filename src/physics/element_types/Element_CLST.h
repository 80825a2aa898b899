#pragma once

#include "physics/Element.h"

// CLST: Clay dust. Produces paste when mixed with water.
class Element_CLST : public Element
{
public:
    Element_CLST();
};
