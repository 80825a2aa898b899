#pragma once

#include "physics/Element.h"

class Element_NONE : public Element
{
public:
    Element_NONE();
};
