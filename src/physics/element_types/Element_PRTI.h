#pragma once

#include "physics/Element.h"

class Element_PRTI : public Element
{
public:
    Element_PRTI();
};
