#pragma once

#include "physics/Element.h"

// GEL: Gel. A liquid with variable viscosity and heat conductivity.
class Element_GEL : public Element
{
public:
    Element_GEL();
};
