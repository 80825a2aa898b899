#pragma once

#include "physics/Element.h"

class Element_BGLA : public Element
{
public:
    Element_BGLA();
};
