#pragma once

#include "physics/Element.h"

class Element_YEST : public Element
{
public:
    Element_YEST();
};
