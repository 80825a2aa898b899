#pragma once

#include "physics/Element.h"

class Element_BRCK : public Element
{
public:
    Element_BRCK();
};
