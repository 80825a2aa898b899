#pragma once

#include "physics/Element.h"

class Element_LIFE : public Element
{
public:
    Element_LIFE();
};
