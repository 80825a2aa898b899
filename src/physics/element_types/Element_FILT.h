#pragma once

#include "physics/Element.h"

class Element_FILT : public Element
{
public:
    Element_FILT();
};
