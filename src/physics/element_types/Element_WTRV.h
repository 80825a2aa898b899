#pragma once

#include "physics/Element.h"

class Element_WTRV : public Element
{
public:
    Element_WTRV();
};
