#pragma once

#include "physics/Element.h"

class Element_NTCT : public Element
{
public:
    Element_NTCT();
};
