#pragma once

#include "physics/Element.h"

class Element_CLNE : public Element
{
public:
    Element_CLNE();
};
