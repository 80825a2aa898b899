#pragma once

#include "physics/Element.h"

class Element_INWR : public Element
{
public:
    Element_INWR();
};
