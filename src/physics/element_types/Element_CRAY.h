#pragma once

#include "physics/Element.h"

// CRAY: Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.
class Element_CRAY : public Element
{
public:
    Element_CRAY();
};
