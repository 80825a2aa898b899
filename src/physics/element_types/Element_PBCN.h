#pragma once

#include "physics/Element.h"

class Element_PBCN : public Element
{
public:
    Element_PBCN();
};
