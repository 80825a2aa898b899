#pragma once

#include "physics/Element.h"

class Element_PSTE : public Element
{
public:
    Element_PSTE();
};
