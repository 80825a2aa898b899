#pragma once

#include "physics/Element.h"

class Element_SLTW : public Element
{
public:
    Element_SLTW();
};
