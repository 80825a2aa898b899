#pragma once

#include "physics/Element.h"

// CONV: Converter. Converts everything into whatever it first touches.
class Element_CONV : public Element
{
public:
    Element_CONV();
};
