#pragma once

#include "physics/tables/Element.h"

// ISZS: Solid form of ISOZ, slowly decays into PHOT.
class Element_ISZS : public Element
{
public:
    Element_ISZS();
};
