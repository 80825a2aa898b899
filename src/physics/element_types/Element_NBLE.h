#pragma once

#include "physics/Element.h"

class Element_NBLE : public Element
{
public:
    Element_NBLE();
};
