#pragma once

#include "physics/Element.h"

class Element_PLUT : public Element
{
public:
    Element_PLUT();
};
