#pragma once

#include "physics/Element.h"

class Element_URAN : public Element
{
public:
    Element_URAN();
};
