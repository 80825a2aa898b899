#pragma once

#include "physics/Element.h"

// GBMB: Gravity bomb. Sticks to the first object it touches then produces a strong gravity push.
class Element_GBMB : public Element
{
public:
    Element_GBMB();
};
