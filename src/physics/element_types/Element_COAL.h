#pragma once

#include "physics/Element.h"

class Element_COAL : public Element
{
public:
    Element_COAL();
};
