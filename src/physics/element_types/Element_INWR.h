#pragma once

#include "physics/tables/Element.h"

// INWR: Insulated Wire. Doesn't conduct to metal or semiconductors.
class Element_INWR : public Element
{
public:
    Element_INWR();
};
