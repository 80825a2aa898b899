#pragma once

#include "physics/tables/Element.h"

// DESL: Liquid diesel. Explodes under high pressure and temperatures.
class Element_DESL : public Element
{
public:
    Element_DESL();
};
