#pragma once

#include "physics/Element.h"

// CRMC: Ceramic. Gets stronger under pressure.
class Element_CRMC : public Element
{
public:
    Element_CRMC();
};
