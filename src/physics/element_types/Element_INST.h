#pragma once

#include "physics/Element.h"

// INST: Instantly conducts, PSCN to charge, NSCN to take.
class Element_INST : public Element
{
public:
    Element_INST();
};
