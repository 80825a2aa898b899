#pragma once

#include "physics/tables/Element.h"

// SALT: Salt, dissolves in water.
class Element_SALT : public Element
{
public:
    Element_SALT();
};
