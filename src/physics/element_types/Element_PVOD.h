#pragma once

#include "physics/Element.h"

class Element_PVOD : public Element
{
public:
    Element_PVOD();
};
