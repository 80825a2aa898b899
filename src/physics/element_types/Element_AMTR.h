#pragma once

#include "physics/Element.h"

// AMTR: Anti-Matter, destroys a majority of particles.
class Element_AMTR : public Element
{
public:
    Element_AMTR();
};
