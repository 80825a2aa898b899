#pragma once

#include "physics/tables/Element.h"

// LN2: Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.
class Element_LNTG : public Element
{
public:
    Element_LNTG();
};
