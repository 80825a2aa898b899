#pragma once

#include "physics/tables/Element.h"

// PQRT: Powdered quartz, broken form of QRTZ.
class Element_PQRT : public Element
{
public:
    Element_PQRT();
};
