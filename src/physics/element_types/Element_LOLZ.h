#pragma once

#include "physics/Element.h"

class Element_LOLZ : public Element
{
public:
    Element_LOLZ();
};
