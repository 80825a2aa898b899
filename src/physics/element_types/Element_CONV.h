#pragma once

#include "physics/Element.h"

class Element_CONV : public Element
{
public:
    Element_CONV();
};
