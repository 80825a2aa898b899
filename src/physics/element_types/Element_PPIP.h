#pragma once

#include "physics/Element.h"

// PPIP: Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.
class Element_PPIP : public Element
{
public:
    Element_PPIP();
};
