#pragma once

#include "physics/Element.h"

class Element_EXOT : public Element
{
public:
    Element_EXOT();
};
