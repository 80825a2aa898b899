#pragma once

#include "physics/Element.h"

// BTRY: Battery. Generates infinite electricity.
class Element_BTRY : public Element
{
public:
    Element_BTRY();
};
