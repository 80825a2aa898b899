#pragma once

#include "physics/Element.h"

// DRIC: Dry Ice, formed when CO2 is cooled.
class Element_DRIC : public Element
{
public:
    Element_DRIC();
};
