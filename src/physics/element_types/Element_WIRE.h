#pragma once

#include "physics/Element.h"

class Element_WIRE : public Element
{
public:
    Element_WIRE();
};
