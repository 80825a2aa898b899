#pragma once

#include "physics/Element.h"

class Element_TUNG : public Element
{
public:
    Element_TUNG();
};
