#pragma once

#include "physics/Element.h"

class Element_FSEP : public Element
{
public:
    Element_FSEP();
};
