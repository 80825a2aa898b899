#pragma once

#include "physics/Element.h"

class Element_ISZS : public Element
{
public:
    Element_ISZS();
};
