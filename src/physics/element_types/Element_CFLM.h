#pragma once

#include "physics/Element.h"

// CFLM: Sub-zero flame.
class Element_CFLM : public Element
{
public:
    Element_CFLM();
};
