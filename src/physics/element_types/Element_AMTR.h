#pragma once

#include "physics/Element.h"

class Element_AMTR : public Element
{
public:
    Element_AMTR();
};
