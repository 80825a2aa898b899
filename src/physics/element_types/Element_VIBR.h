#pragma once

#include "physics/Element.h"

class Element_VIBR : public Element
{
public:
    Element_VIBR();
};
