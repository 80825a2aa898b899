#pragma once

#include "physics/tables/Element.h"

// CNCT: Concrete, stronger than stone.
class Element_CNCT : public Element
{
public:
    Element_CNCT();
};
