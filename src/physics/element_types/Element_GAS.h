#pragma once

#include "physics/Element.h"

class Element_GAS : public Element
{
public:
    Element_GAS();
};
