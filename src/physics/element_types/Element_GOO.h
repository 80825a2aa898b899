#pragma once

#include "physics/Element.h"

// GOO: Deforms and disappears under pressure.
class Element_GOO : public Element
{
public:
    Element_GOO();
};
