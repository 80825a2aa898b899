#pragma once

#include "physics/Element.h"

// SNOW: Light particles. Created when ICE breaks under pressure.
class Element_SNOW : public Element
{
public:
    Element_SNOW();
};
