#pragma once

#include "physics/Element.h"

// VENT: Air vent, creates pressure and pushes other particles away.
class Element_WHOL : public Element
{
public:
    Element_WHOL();
};
