#pragma once

#include "physics/Element.h"

class Element_BOMB : public Element
{
public:
    Element_BOMB();
};
