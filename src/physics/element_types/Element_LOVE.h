#pragma once

#include "physics/Element.h"

class Element_LOVE : public Element
{
public:
    Element_LOVE();
};
