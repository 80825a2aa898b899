#pragma once

#include "physics/Element.h"

// SLTW: Saltwater, conducts electricity, difficult to freeze.
class Element_SLTW : public Element
{
public:
    Element_SLTW();
};
