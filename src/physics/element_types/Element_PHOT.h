#pragma once

#include "physics/Element.h"

// PHOT: Photons. Refracts through glass, scattered by quartz, and color-changed by different elements.
// Ignites flammable materials.
class Element_PHOT : public Element
{
public:
    Element_PHOT();
};
