#pragma once

#include "physics/Element.h"

// FSEP: Fuse Powder. Burns slowly like FUSE.
class Element_FSEP : public Element
{
public:
    Element_FSEP();
};
