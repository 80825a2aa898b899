#pragma once

#include "physics/Element.h"

// DEUT: Deuterium oxide. Volume changes with temp, radioactive with neutrons.
class Element_DEUT : public Element
{
public:
    Element_DEUT();
};
