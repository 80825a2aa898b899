#pragma once

#include "physics/Element.h"

class Element_PLNT : public Element
{
public:
    Element_PLNT();
};
