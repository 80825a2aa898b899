#pragma once

#include "physics/Element.h"

class Element_INVIS : public Element
{
public:
    Element_INVIS();
};
