#pragma once

#include "physics/Element.h"

class Element_DTEC : public Element
{
public:
    Element_DTEC();
};
