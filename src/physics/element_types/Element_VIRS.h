#pragma once

#include "physics/Element.h"

// VIRS: Virus. Turns everything it touches into virus.
class Element_VIRS : public Element
{
public:
    Element_VIRS();
};
