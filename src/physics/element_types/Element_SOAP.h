#pragma once

#include "physics/Element.h"

// SOAP: Soap. Creates bubbles, washes off deco color, and cures virus.
class Element_SOAP : public Element
{
public:
    Element_SOAP();
};
