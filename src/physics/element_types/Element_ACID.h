#pragma once

#include "physics/Element.h"

// ACID: Dissolves almost everything.
class Element_ACID : public Element
{
public:
    Element_ACID();
};
