#pragma once

#include "physics/Element.h"

// GLAS: Glass. Meltable. Shatters under pressure, and refracts photons.
class Element_GLAS : public Element
{
public:
    Element_GLAS();
};
