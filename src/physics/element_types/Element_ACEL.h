#pragma once

#include "physics/Element.h"

class Element_ACEL : public Element
{
public:
    Element_ACEL();
};
