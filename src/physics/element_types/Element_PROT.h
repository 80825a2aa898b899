#pragma once

#include "physics/Element.h"

// PROT: Protons. Transfer heat to materials, and removes sparks.
class Element_PROT : public Element
{
public:
    Element_PROT();
};
