#pragma once

#include "physics/Element.h"

class Element_NICE : public Element
{
public:
    Element_NICE();
};
