#pragma once

#include "physics/Element.h"

// LCRY: Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)
class Element_LCRY : public Element
{
public:
    Element_LCRY();
};
