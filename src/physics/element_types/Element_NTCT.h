#pragma once

#include "physics/Element.h"

// NTCT: Semi-conductor. Only conducts electricity when hot. (More than 100C)
class Element_NTCT : public Element
{
public:
    Element_NTCT();
};
