#pragma once

#include "physics/tables/Element.h"

// GAS: Diffuses quickly and is flammable. Liquefies into OIL under pressure.
class Element_GAS : public Element
{
public:
    Element_GAS();
};
