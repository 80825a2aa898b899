#pragma once

#include "physics/Element.h"

// THDR: Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.
class Element_THDR : public Element
{
public:
    Element_THDR();
};
