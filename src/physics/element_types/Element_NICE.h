#pragma once

#include "physics/tables/Element.h"

// NICE: Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.
class Element_NICE : public Element
{
public:
    Element_NICE();
};
