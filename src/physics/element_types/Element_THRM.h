#pragma once

#include "physics/Element.h"

class Element_THRM : public Element
{
public:
    Element_THRM();
};
