#pragma once

#include "physics/Element.h"

class Element_SALT : public Element
{
public:
    Element_SALT();
};
