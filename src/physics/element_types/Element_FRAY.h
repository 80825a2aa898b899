#pragma once

#include "physics/Element.h"

class Element_FRAY : public Element
{
public:
    Element_FRAY();
};
