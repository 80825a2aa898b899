#pragma once

#include "physics/tables/Element.h"

// EQVE: A failed shared velocity test.
class Element_116 : public Element
{
public:
    Element_116();
};
