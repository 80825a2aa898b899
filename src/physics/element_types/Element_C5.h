#pragma once

#include "physics/Element.h"

class Element_C5 : public Element
{
public:
    Element_C5();
};
