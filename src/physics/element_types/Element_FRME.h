#pragma once

#include "physics/Element.h"

class Element_FRME : public Element
{
public:
    Element_FRME();
};
