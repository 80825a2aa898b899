#pragma once

#include "physics/Element.h"

class Element_GOO : public Element
{
public:
    Element_GOO();
};
