#pragma once

#include "physics/Element.h"

// DLAY: Conducts with temperature-dependent delay. (use HEAT/COOL).
class Element_DLAY : public Element
{
public:
    Element_DLAY();
};
