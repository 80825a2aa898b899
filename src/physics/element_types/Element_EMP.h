#pragma once

#include "physics/Element.h"

class Element_EMP : public Element
{
public:
    Element_EMP();
};
