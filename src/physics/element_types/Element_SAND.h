#pragma once

#include "physics/Element.h"

class Element_SAND : public Element
{
public:
    Element_SAND();
};
