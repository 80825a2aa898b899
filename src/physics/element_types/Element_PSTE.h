#pragma once

#include "physics/tables/Element.h"

// PSTE: Colloid, Hardens under pressure.
class Element_PSTE : public Element
{
public:
    Element_PSTE();
};
