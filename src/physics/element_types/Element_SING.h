#pragma once

#include "physics/Element.h"

class Element_SING : public Element
{
public:
    Element_SING();
};
