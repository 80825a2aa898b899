#pragma once

#include "physics/Element.h"

class Element_ACID : public Element
{
public:
    Element_ACID();
};
