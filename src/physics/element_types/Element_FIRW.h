#pragma once

#include "physics/Element.h"

// FIRW: Fireworks! Colorful, set off by fire.
class Element_FIRW : public Element
{
public:
    Element_FIRW();
};
