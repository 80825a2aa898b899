#pragma once

#include "physics/Element.h"

// VACU: Vacuum, sucks in other particles and heats up.
class Element_BHOL : public Element
{
public:
    Element_BHOL();
};
