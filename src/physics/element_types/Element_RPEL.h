#pragma once

#include "physics/Element.h"

// RPEL: Repels or attracts particles based on its temperature.
class Element_RPEL : public Element
{
public:
    Element_RPEL();
};
