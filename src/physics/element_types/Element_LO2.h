#pragma once

#include "physics/tables/Element.h"

// LOXY: Liquid Oxygen. Very cold. Reacts with fire.
class Element_LO2 : public Element
{
public:
    Element_LO2();
};
