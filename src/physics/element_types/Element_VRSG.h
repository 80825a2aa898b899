#pragma once

#include "physics/Element.h"

// VRSG: Gas Virus. Turns everything it touches into virus.
class Element_VRSG : public Element
{
public:
    Element_VRSG();
};
