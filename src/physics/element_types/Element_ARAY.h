#pragma once

#include "physics/Element.h"

// ARAY: Ray Emitter. Rays create points when they collide.
class Element_ARAY : public Element
{
public:
    Element_ARAY();
};
