#pragma once

#include "physics/Element.h"

class Element_PHOT : public Element
{
public:
    Element_PHOT();
};
