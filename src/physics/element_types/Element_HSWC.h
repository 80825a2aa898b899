#pragma once

#include "physics/Element.h"

// HSWC: Heat switch. Conducts heat only when activated.
class Element_HSWC : public Element
{
public:
    Element_HSWC();
};
