#pragma once

#include "physics/Element.h"

// PBCN: Powered breakable clone.
class Element_PBCN : public Element
{
public:
    Element_PBCN();
};
