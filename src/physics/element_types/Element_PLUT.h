#pragma once

#include "physics/Element.h"

// PLUT: Plutonium. Heavy, fissle particles. Generates neutrons under pressure.
class Element_PLUT : public Element
{
public:
    Element_PLUT();
};
