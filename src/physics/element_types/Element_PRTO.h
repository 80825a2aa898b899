#pragma once

#include "physics/Element.h"

class Element_PRTO : public Element
{
public:
    Element_PRTO();
};
