#pragma once

#include "physics/Element.h"

class Element_TTAN : public Element
{
public:
    Element_TTAN();
};
