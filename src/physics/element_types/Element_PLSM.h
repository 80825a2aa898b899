#pragma once

#include "physics/Element.h"

// PLSM: Plasma, extremely hot.
class Element_PLSM : public Element
{
public:
    Element_PLSM();
};
