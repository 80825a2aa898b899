#pragma once

#include "physics/tables/Element.h"

// BIZS: Bizarre solid.
class Element_BIZRS : public Element
{
public:
    Element_BIZRS();
};
