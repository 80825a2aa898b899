#pragma once

#include "physics/Element.h"

// FILT: Filter for photons, changes the color.
class Element_FILT : public Element
{
public:
    Element_FILT();
};
