#pragma once

#include "physics/Element.h"

// IRON: Rusts with salt, can be used for electrolysis of WATR.
class Element_IRON : public Element
{
public:
    Element_IRON();
};
