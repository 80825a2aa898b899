#pragma once

#include "physics/Element.h"

// WTRV: Steam. Produced from hot water.
class Element_WTRV : public Element
{
public:
    Element_WTRV();
};
