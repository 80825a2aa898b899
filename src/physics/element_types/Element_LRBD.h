#pragma once

#include "physics/Element.h"

class Element_LRBD : public Element
{
public:
    Element_LRBD();
};
