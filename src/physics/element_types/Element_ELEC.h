#pragma once

#include "physics/Element.h"

// ELEC: Electrons. Sparks electronics, reacts with NEUT and WATR.
class Element_ELEC : public Element
{
public:
    Element_ELEC();
};
