#pragma once

#include "physics/tables/Element.h"

// DYST: Dead Yeast.
class Element_DYST : public Element
{
public:
    Element_DYST();
};
