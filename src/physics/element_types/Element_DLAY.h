#pragma once

#include "physics/Element.h"

class Element_DLAY : public Element
{
public:
    Element_DLAY();
};
