#pragma once

#include "physics/Element.h"

// BMTL: Breakable metal. Common conductive building material, can melt and break under pressure.
class Element_BMTL : public Element
{
public:
    Element_BMTL();
};
