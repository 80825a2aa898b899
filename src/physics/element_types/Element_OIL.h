#pragma once

#include "physics/Element.h"

class Element_OIL : public Element
{
public:
    Element_OIL();
};
