#pragma once

#include "physics/Element.h"

// DCEL: Decelerator, slows down nearby elements.
class Element_DCEL : public Element
{
public:
    Element_DCEL();
};
