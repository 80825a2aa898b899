#pragma once

#include "physics/tables/Element.h"

// BCOL: Broken Coal. Heavy particles, burns slowly.
class Element_BCOL : public Element
{
public:
    Element_BCOL();
};
