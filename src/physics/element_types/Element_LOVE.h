#pragma once

#include "physics/Element.h"

// LOVE: Love...
class Element_LOVE : public Element
{
public:
    Element_LOVE();
};
