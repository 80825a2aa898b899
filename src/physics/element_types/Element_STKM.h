#pragma once

#include "physics/Element.h"

// STKM: Stickman. Don't kill him! Control with the arrow keys.
class Element_STKM : public Element
{
public:
    Element_STKM();
};
