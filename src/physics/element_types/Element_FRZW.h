#pragma once

#include "physics/Element.h"

class Element_FRZW : public Element
{
public:
    Element_FRZW();
};
