#pragma once

#include "physics/Element.h"

// LOLZ: Lolz
class Element_LOLZ : public Element
{
public:
    Element_LOLZ();
};
