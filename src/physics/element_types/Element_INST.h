#pragma once

#include "physics/tables/Element.h"

// INST: Instantly conducts, PSCN to charge, NSCN to take.
class Element_INST : public Element
{
public:
    Element_INST();
};
