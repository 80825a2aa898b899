#pragma once

#include "physics/Element.h"

// PSTN: Piston, extends and pushes particles.
class Element_PSTN : public Element
{
public:
    Element_PSTN();
};
