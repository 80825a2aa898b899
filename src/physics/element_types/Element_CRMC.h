#pragma once

#include "physics/Element.h"

class Element_CRMC : public Element
{
public:
    Element_CRMC();
};
