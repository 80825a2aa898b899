#pragma once

#include "physics/Element.h"

class Element_STKM : public Element
{
public:
    Element_STKM();
};
