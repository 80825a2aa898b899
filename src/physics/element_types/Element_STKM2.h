#pragma once

#include "physics/Element.h"

// STK2: Second stickman. Don't kill him! Control with wasd.
class Element_STKM2 : public Element
{
public:
    Element_STKM2();
};
