#pragma once

#include "physics/Element.h"

// TUNG: Tungsten. Brittle metal with a very high melting point.
class Element_TUNG : public Element
{
public:
    Element_TUNG();
};
