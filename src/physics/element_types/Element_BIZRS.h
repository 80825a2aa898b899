#pragma once

#include "physics/Element.h"

// BIZS: Bizarre solid.
class Element_BIZRS : public Element
{
public:
    Element_BIZRS();
};
