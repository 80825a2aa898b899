#pragma once

#include "physics/Element.h"

class Element_SNOW : public Element
{
public:
    Element_SNOW();
};
