#pragma once

#include "physics/Element.h"

class Element_BCLN : public Element
{
public:
    Element_BCLN();
};
