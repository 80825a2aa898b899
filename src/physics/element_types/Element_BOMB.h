#pragma once

#include "physics/Element.h"

// BOMB: Bomb. Explodes and destroys all surrounding particles when it touches something.
class Element_BOMB : public Element
{
public:
    Element_BOMB();
};
