#pragma once

#include "physics/Element.h"

// LAVA: Molten lava. Ignites flammable materials. Generated when metals and other materials melt, solidifies
// when cold.
class Element_LAVA : public Element
{
public:
    Element_LAVA();
};
