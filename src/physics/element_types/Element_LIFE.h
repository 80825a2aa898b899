#pragma once

#include "physics/Element.h"

// LIFE: Game Of Life! B3/S23
class Element_LIFE : public Element
{
public:
    Element_LIFE();
};
