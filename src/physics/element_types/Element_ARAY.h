#pragma once

#include "physics/Element.h"

class Element_ARAY : public Element
{
public:
    Element_ARAY();
};
