#pragma once

#include "physics/Element.h"

class Element_FOG : public Element
{
public:
    Element_FOG();
};
