#pragma once

#include "physics/Element.h"

class Element_NBHL : public Element
{
public:
    Element_NBHL();
};
