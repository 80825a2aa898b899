#pragma once

#include "physics/Element.h"

class Element_STNE : public Element
{
public:
    Element_STNE();
};
