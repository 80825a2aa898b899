#pragma once

#include "physics/Element.h"

class Element_PROT : public Element
{
public:
    Element_PROT();
};
