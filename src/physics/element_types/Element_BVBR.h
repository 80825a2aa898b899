#pragma once

#include "physics/Element.h"

class Element_BVBR : public Element
{
public:
    Element_BVBR();
};
