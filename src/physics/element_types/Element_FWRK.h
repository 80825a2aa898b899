#pragma once

#include "physics/Element.h"

// FWRK: Original version of fireworks, activated by heat/neutrons.
class Element_FWRK : public Element
{
public:
    Element_FWRK();
};
