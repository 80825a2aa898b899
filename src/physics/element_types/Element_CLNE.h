#pragma once

#include "physics/Element.h"

// CLNE: Clone. Duplicates any particles it touches.
class Element_CLNE : public Element
{
public:
    Element_CLNE();
};
