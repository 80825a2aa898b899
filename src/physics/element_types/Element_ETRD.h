#pragma once

#include "physics/Element.h"

class Element_ETRD : public Element
{
public:
    Element_ETRD();
};
