#pragma once

#include "physics/Element.h"

// PRTI: Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)
class Element_PRTI : public Element
{
public:
    Element_PRTI();
};
