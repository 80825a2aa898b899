#pragma once

#include "physics/Element.h"

class Element_DRAY : public Element
{
public:
    Element_DRAY();
};
