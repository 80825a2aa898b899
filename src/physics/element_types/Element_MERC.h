#pragma once

#include "physics/Element.h"

// MERC: Mercury. Volume changes with temperature, Conductive.
class Element_MERC : public Element
{
public:
    Element_MERC();
};
