#pragma once

#include "physics/Element.h"

// TSNS: Temperature sensor, creates a spark when there's a nearby particle with a greater temperature.
class Element_TSNS : public Element
{
public:
    Element_TSNS();
};
