#pragma once

#include "physics/Element.h"

class Element_VRSS : public Element
{
public:
    Element_VRSS();
};
