#pragma once

#include "physics/Element.h"

class Element_SPAWN : public Element
{
public:
    Element_SPAWN();
};
