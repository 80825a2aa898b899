#pragma once

#include "physics/Element.h"

// QRTZ: Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.
class Element_QRTZ : public Element
{
public:
    Element_QRTZ();
};
