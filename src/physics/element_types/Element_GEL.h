#pragma once

#include "physics/Element.h"

class Element_GEL : public Element
{
public:
    Element_GEL();
};
