#pragma once

#include "physics/Element.h"

// FRZZ: Freeze powder. When melted, forms ice that always cools. Spreads with regular water.
class Element_FRZZ : public Element
{
public:
    Element_FRZZ();
};
