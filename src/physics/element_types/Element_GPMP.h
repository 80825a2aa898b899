#pragma once

#include "physics/Element.h"

class Element_GPMP : public Element
{
public:
    Element_GPMP();
};
