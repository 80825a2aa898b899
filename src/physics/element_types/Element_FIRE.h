#pragma once

#include "physics/Element.h"

// FIRE: Ignites flammable materials. Heats air.
class Element_FIRE : public Element
{
public:
    Element_FIRE();
};
