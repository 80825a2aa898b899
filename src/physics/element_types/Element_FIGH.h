#pragma once

#include "physics/Element.h"

// FIGH: Fighter. Tries to kill stickmen. You must first give it an element to kill him with.
class Element_FIGH : public Element
{
public:
    Element_FIGH();
};
