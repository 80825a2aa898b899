#pragma once

#include "physics/Element.h"

class Element_TSNS : public Element
{
public:
    Element_TSNS();
};
