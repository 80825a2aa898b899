#pragma once

#include "physics/Element.h"

class Element_IGNT : public Element
{
public:
    Element_IGNT();
};
