#pragma once

#include "physics/Element.h"

// HYGN: Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.
class Element_H2 : public Element
{
public:
    Element_H2();
};
