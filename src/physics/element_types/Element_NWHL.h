#pragma once

#include "physics/Element.h"

class Element_NWHL : public Element
{
public:
    Element_NWHL();
};
