#pragma once

#include "physics/Element.h"

// DSTW: Distilled water, does not conduct electricity.
class Element_DSTW : public Element
{
public:
    Element_DSTW();
};
