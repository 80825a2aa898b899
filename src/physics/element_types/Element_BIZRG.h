#pragma once

#include "physics/Element.h"

class Element_BIZRG : public Element
{
public:
    Element_BIZRG();
};
