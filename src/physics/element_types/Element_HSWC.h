#pragma once

#include "physics/Element.h"

class Element_HSWC : public Element
{
public:
    Element_HSWC();
};
