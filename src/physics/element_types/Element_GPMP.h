#pragma once

#include "physics/Element.h"

// GPMP: Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)
class Element_GPMP : public Element
{
public:
    Element_GPMP();
};
