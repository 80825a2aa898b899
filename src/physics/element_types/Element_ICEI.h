#pragma once

#include "physics/Element.h"

class Element_ICEI : public Element
{
public:
    Element_ICEI();
};
