#pragma once

#include "physics/Element.h"

class Element_BMTL : public Element
{
public:
    Element_BMTL();
};
