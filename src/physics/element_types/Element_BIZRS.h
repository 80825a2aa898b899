#pragma once

#include "physics/Element.h"

class Element_BIZRS : public Element
{
public:
    Element_BIZRS();
};
