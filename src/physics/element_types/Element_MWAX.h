#pragma once

#include "physics/Element.h"

// MWAX: Liquid Wax. Hardens into WAX at 45 degrees.
class Element_MWAX : public Element
{
public:
    Element_MWAX();
};
