#pragma once

#include "physics/Element.h"

class Element_LO2 : public Element
{
public:
    Element_LO2();
};
