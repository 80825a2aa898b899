#pragma once

#include "physics/Element.h"

// NEUT: Neutrons. Interact with matter in odd ways.
class Element_NEUT : public Element
{
public:
    Element_NEUT();
};
