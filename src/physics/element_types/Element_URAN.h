#pragma once

#include "physics/Element.h"

// URAN: Uranium. Heavy particles. Generates heat under pressure.
class Element_URAN : public Element
{
public:
    Element_URAN();
};
