#pragma once

#include "physics/Element.h"

class Element_PSTS : public Element
{
public:
    Element_PSTS();
};
