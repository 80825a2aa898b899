#pragma once

#include "physics/Element.h"

// PTCT: Semi-conductor. Only conducts electricity when cold. (Less than 100C)
class Element_PTCT : public Element
{
public:
    Element_PTCT();
};
