#pragma once

#include "physics/Element.h"

class Element_WHOL : public Element
{
public:
    Element_WHOL();
};
