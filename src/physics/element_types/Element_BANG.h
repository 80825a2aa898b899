#pragma once

#include "physics/Element.h"

class Element_BANG : public Element
{
public:
    Element_BANG();
};
