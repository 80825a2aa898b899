#pragma once

#include "physics/Element.h"

class Element_SPAWN2 : public Element
{
public:
    Element_SPAWN2();
};
