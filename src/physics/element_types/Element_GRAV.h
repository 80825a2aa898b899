#pragma once

#include "physics/Element.h"

// GRAV: Very light dust. Changes colour based on velocity.
class Element_GRAV : public Element
{
public:
    Element_GRAV();
};
