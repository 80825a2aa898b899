#pragma once

#include "physics/tables/Element.h"

// DMND: Diamond. Indestructible.
class Element_DMND : public Element
{
public:
    Element_DMND();
};
