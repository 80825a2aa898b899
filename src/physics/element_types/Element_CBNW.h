#pragma once

#include "physics/Element.h"

// BUBW: Carbonated water. Slowly releases CO2.
class Element_CBNW : public Element
{
public:
    Element_CBNW();
};
