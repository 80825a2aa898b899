#pragma once

#include "physics/Element.h"

// EMBR: Sparks. Formed by explosions.
class Element_EMBR : public Element
{
public:
    Element_EMBR();
};
