#pragma once

#include "physics/Element.h"

class Element_BRMT : public Element
{
public:
    Element_BRMT();
};
