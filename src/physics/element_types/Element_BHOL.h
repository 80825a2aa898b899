#pragma once

#include "physics/Element.h"

class Element_BHOL : public Element
{
public:
    Element_BHOL();
};
