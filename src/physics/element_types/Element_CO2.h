#pragma once

#include "physics/Element.h"

// CO2: Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.
class Element_CO2 : public Element
{
public:
    Element_CO2();
};
