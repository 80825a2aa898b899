#pragma once

#include "physics/tables/Element.h"

// BRAN: Brian 6 S6/B246/3
class Element_146 : public Element
{
public:
    Element_146();
};
