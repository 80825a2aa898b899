#pragma once

#include "physics/tables/Element.h"

// DRIC: Dry Ice, formed when CO2 is cooled.
class Element_DRIC : public Element
{
public:
    Element_DRIC();
};
