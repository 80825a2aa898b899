#pragma once

#include "physics/Element.h"

class Element_TRON : public Element
{
public:
    Element_TRON();
};
