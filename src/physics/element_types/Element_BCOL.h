#pragma once

#include "physics/Element.h"

class Element_BCOL : public Element
{
public:
    Element_BCOL();
};
