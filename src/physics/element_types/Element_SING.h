#pragma once

#include "physics/Element.h"

// SING: Singularity. Creates huge amounts of negative pressure and destroys everything.
class Element_SING : public Element
{
public:
    Element_SING();
};
