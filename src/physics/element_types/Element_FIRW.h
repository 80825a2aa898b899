#pragma once

#include "physics/Element.h"

class Element_FIRW : public Element
{
public:
    Element_FIRW();
};
