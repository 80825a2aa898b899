#pragma once

#include "physics/Element.h"

// PRTO: Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)
class Element_PRTO : public Element
{
public:
    Element_PRTO();
};
