#pragma once

#include "physics/Element.h"

class Element_PCLN : public Element
{
public:
    Element_PCLN();
};
