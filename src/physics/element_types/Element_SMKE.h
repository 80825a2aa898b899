#pragma once

#include "physics/Element.h"

// SMKE: Smoke, created by fire.
class Element_SMKE : public Element
{
public:
    Element_SMKE();
};
