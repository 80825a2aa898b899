#pragma once

#include "physics/tables/Element.h"

// BIZG: Bizarre gas.
class Element_BIZRG : public Element
{
public:
    Element_BIZRG();
};
