#pragma once

#include "physics/Element.h"

class Element_NITR : public Element
{
public:
    Element_NITR();
};
