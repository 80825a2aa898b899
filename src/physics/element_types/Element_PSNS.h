#pragma once

#include "physics/Element.h"

// PSNS: Pressure sensor, creates a spark when the pressure is greater than its temperature.
class Element_PSNS : public Element
{
public:
    Element_PSNS();
};
