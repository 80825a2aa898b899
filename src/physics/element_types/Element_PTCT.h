#pragma once

#include "physics/Element.h"

class Element_PTCT : public Element
{
public:
    Element_PTCT();
};
