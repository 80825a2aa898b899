#pragma once

#include "physics/Element.h"

class Element_WAX : public Element
{
public:
    Element_WAX();
};
