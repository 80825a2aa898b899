#pragma once

#include "physics/Element.h"

// TESC: Tesla coil! Creates lightning when sparked.
class Element_TESC : public Element
{
public:
    Element_TESC();
};
