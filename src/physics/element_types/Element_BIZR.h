#pragma once

#include "physics/Element.h"

class Element_BIZR : public Element
{
public:
    Element_BIZR();
};
