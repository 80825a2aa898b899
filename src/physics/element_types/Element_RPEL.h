#pragma once

#include "physics/Element.h"

class Element_RPEL : public Element
{
public:
    Element_RPEL();
};
