#pragma once

#include "physics/Element.h"

// FRZW: Freeze water. Hybrid liquid formed when Freeze powder melts.
class Element_FRZW : public Element
{
public:
    Element_FRZW();
};
