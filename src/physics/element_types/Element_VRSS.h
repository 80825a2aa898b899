#pragma once

#include "physics/Element.h"

// VRSS: Solid Virus. Turns everything it touches into virus.
class Element_VRSS : public Element
{
public:
    Element_VRSS();
};
