#pragma once

#include "physics/Element.h"

class Element_INSL : public Element
{
public:
    Element_INSL();
};
