#pragma once

#include "physics/Element.h"

class Element_SWCH : public Element
{
public:
    Element_SWCH();
};
