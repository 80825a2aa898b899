#pragma once

#include "physics/Element.h"

class Element_EMBR : public Element
{
public:
    Element_EMBR();
};
