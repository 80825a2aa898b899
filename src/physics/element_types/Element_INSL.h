#pragma once

#include "physics/tables/Element.h"

// INSL: Insulator, does not conduct heat and blocks electricity.
class Element_INSL : public Element
{
public:
    Element_INSL();
};
