#pragma once

#include "physics/Element.h"

// WARP: Displaces other elements.
class Element_WARP : public Element
{
public:
    Element_WARP();
};
