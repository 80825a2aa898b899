#pragma once

#include "physics/Element.h"

// MORT: Steam Train.
class Element_MORT : public Element
{
public:
    Element_MORT();
};
