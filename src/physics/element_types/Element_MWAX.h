#pragma once

#include "physics/Element.h"

class Element_MWAX : public Element
{
public:
    Element_MWAX();
};
