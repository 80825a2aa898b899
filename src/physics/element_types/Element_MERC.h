#pragma once

#include "physics/Element.h"

class Element_MERC : public Element
{
public:
    Element_MERC();
};
