#pragma once

#include "physics/Element.h"

// BHOL: Black hole, sucks in particles using gravity. (Requires Newtonian gravity)
class Element_NBHL : public Element
{
public:
    Element_NBHL();
};
