#pragma once

#include "physics/Element.h"

class Element_DMND : public Element
{
public:
    Element_DMND();
};
