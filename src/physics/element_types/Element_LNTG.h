#pragma once

#include "physics/Element.h"

class Element_LNTG : public Element
{
public:
    Element_LNTG();
};
