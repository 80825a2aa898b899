#pragma once

#include "physics/Element.h"

class Element_PQRT : public Element
{
public:
    Element_PQRT();
};
