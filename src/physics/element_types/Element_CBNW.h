#pragma once

#include "physics/Element.h"

class Element_CBNW : public Element
{
public:
    Element_CBNW();
};
