#pragma once

#include "physics/Element.h"

class Element_CFLM : public Element
{
public:
    Element_CFLM();
};
