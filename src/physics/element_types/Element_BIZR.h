#pragma once

#include "physics/Element.h"

// BIZR: Bizarre... contradicts the normal state changes. Paints other elements with its deco color.
class Element_BIZR : public Element
{
public:
    Element_BIZR();
};
