#pragma once

#include "physics/Element.h"

class Element_INST : public Element
{
public:
    Element_INST();
};
