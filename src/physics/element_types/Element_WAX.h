#pragma once

#include "physics/tables/Element.h"

// WAX: Wax. Melts at moderately high temperatures.
class Element_WAX : public Element
{
public:
    Element_WAX();
};
