#pragma once

#include "physics/Element.h"

class Element_METL : public Element
{
public:
    Element_METL();
};
