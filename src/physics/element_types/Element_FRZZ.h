#pragma once

#include "physics/Element.h"

class Element_FRZZ : public Element
{
public:
    Element_FRZZ();
};
