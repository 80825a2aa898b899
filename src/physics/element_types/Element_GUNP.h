#pragma once

#include "physics/Element.h"

class Element_GUNP : public Element
{
public:
    Element_GUNP();
};
