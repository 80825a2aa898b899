#pragma once

#include "physics/Element.h"

// TTAN: Titanium. Higher melting temperature than most other metals, blocks all air pressure.
class Element_TTAN : public Element
{
public:
    Element_TTAN();
};
