#pragma once

#include "physics/Element.h"

class Element_VINE : public Element
{
public:
    Element_VINE();
};
