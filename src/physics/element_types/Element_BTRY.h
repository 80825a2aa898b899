#pragma once

#include "physics/Element.h"

class Element_BTRY : public Element
{
public:
    Element_BTRY();
};
