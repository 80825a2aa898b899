#pragma once

#include "physics/Element.h"

class Element_BRAY : public Element
{
public:
    Element_BRAY();
};
