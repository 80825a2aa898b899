#pragma once

#include "physics/tables/Element.h"

// OIL: Flammable, turns into GAS at low pressure or high temperature. Can be formed with NEUT and NITR.
class Element_OIL : public Element
{
public:
    Element_OIL();
};
