#pragma once

#include "physics/Element.h"

class Element_DYST : public Element
{
public:
    Element_DYST();
};
