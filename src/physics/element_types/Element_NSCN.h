#pragma once

#include "physics/Element.h"

class Element_NSCN : public Element
{
public:
    Element_NSCN();
};
