#pragma once

#include "physics/Element.h"

class Element_NEUT : public Element
{
public:
    Element_NEUT();
};
