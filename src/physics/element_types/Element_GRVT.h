#pragma once

#include "physics/Element.h"

class Element_GRVT : public Element
{
public:
    Element_GRVT();
};
