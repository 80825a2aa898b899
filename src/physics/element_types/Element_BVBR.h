#pragma once

#include "physics/tables/Element.h"

// BVBR: Broken vibranium.
class Element_BVBR : public Element
{
public:
    Element_BVBR();
};
