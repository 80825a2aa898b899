#pragma once

#include "physics/tables/Element.h"

// THRM: Thermite. Burns at extremely high temperature.
class Element_THRM : public Element
{
public:
    Element_THRM();
};
