#pragma once

#include "physics/Element.h"

// STNE: Heavy particles. Meltable.
class Element_STNE : public Element
{
public:
    Element_STNE();
};
