#pragma once

#include "physics/Element.h"

class Element_DRIC : public Element
{
public:
    Element_DRIC();
};
