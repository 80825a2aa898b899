#pragma once

#include "physics/Element.h"

class Element_PSCN : public Element
{
public:
    Element_PSCN();
};
