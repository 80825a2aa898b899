#pragma once

#include "physics/Element.h"

// DRAY: Duplicator ray. Replicates a line of particles in front of it.
class Element_DRAY : public Element
{
public:
    Element_DRAY();
};
