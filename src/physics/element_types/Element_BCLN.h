#pragma once

#include "physics/Element.h"

// BCLN: Breakable Clone.
class Element_BCLN : public Element
{
public:
    Element_BCLN();
};
