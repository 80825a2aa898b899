#pragma once

#include "physics/Element.h"

class Element_WARP : public Element
{
public:
    Element_WARP();
};
