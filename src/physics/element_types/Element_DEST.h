#pragma once

#include "physics/Element.h"

// DEST: More destructive Bomb, can break through virtually anything.
class Element_DEST : public Element
{
public:
    Element_DEST();
};
