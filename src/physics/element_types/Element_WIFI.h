#pragma once

#include "physics/Element.h"

class Element_WIFI : public Element
{
public:
    Element_WIFI();
};
