#pragma once

#include "physics/tables/Element.h"

// SPWN: STKM spawn point.
class Element_SPAWN : public Element
{
public:
    Element_SPAWN();
};
