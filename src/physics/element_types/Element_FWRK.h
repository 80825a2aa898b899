#pragma once

#include "physics/Element.h"

class Element_FWRK : public Element
{
public:
    Element_FWRK();
};
