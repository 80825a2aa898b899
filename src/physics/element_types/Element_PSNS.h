#pragma once

#include "physics/Element.h"

class Element_PSNS : public Element
{
public:
    Element_PSNS();
};
