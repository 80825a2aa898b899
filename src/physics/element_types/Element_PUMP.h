#pragma once

#include "physics/Element.h"

class Element_PUMP : public Element
{
public:
    Element_PUMP();
};
