#pragma once

#include "physics/Element.h"

class Element_GOLD : public Element
{
public:
    Element_GOLD();
};
