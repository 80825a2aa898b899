#pragma once

#include "physics/Element.h"

// TNT: TNT, explodes all at once.
class Element_BANG : public Element
{
public:
    Element_BANG();
};
