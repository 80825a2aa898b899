#pragma once

#include "physics/Element.h"

class Element_DESL : public Element
{
public:
    Element_DESL();
};
