#pragma once

#include "physics/Element.h"

// TRON: Smart particles, Travels in straight lines and avoids obstacles. Grows with time.
class Element_TRON : public Element
{
public:
    Element_TRON();
};
