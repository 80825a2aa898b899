#pragma once

#include "physics/tables/Element.h"

// SPWN2: STK2 spawn point.
class Element_SPAWN2 : public Element
{
public:
    Element_SPAWN2();
};
