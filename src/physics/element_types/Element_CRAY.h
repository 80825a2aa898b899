#pragma once

#include "physics/Element.h"

class Element_CRAY : public Element
{
public:
    Element_CRAY();
};
