#pragma once

#include "physics/Element.h"

class Element_CAUS : public Element
{
public:
    Element_CAUS();
};
