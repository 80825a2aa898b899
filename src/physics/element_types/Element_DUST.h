#pragma once

#include "physics/tables/Element.h"

// DUST: Very light dust. Flammable.
class Element_DUST : public Element
{
public:
    Element_DUST();
};
