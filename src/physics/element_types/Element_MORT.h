#pragma once

#include "physics/Element.h"

class Element_MORT : public Element
{
public:
    Element_MORT();
};
