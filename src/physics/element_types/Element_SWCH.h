#pragma once

#include "physics/Element.h"

// SWCH: Only conducts when switched on. (PSCN switches on, NSCN switches off)
class Element_SWCH : public Element
{
public:
    Element_SWCH();
};
