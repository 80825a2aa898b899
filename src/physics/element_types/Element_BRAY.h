#pragma once

#include "physics/Element.h"

// BRAY: Ray Point. Rays create points when they collide.
class Element_BRAY : public Element
{
public:
    Element_BRAY();
};
