#pragma once

#include "physics/Element.h"

// ISOZ: Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.
class Element_ISOZ : public Element
{
public:
    Element_ISOZ();
};
