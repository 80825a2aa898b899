#pragma once

#include "physics/Element.h"

class Element_DUST : public Element
{
public:
    Element_DUST();
};
