#pragma once

#include "physics/Element.h"

// PUMP: Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).
class Element_PUMP : public Element
{
public:
    Element_PUMP();
};
