#pragma once

#include "physics/Element.h"

// LIGH: Lightning. Change the brush size to set the size of the lightning.
class Element_LIGH : public Element
{
public:
    Element_LIGH();
};
