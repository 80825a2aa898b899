#pragma once

#include "physics/Element.h"

class Element_PLSM : public Element
{
public:
    Element_PLSM();
};
