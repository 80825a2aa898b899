#pragma once

#include "physics/Element.h"

// BRCK: Brick, breakable building material.
class Element_BRCK : public Element
{
public:
    Element_BRCK();
};
