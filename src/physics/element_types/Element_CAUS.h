#pragma once

#include "physics/Element.h"

// CAUS: Caustic Gas, acts like ACID.
class Element_CAUS : public Element
{
public:
    Element_CAUS();
};
