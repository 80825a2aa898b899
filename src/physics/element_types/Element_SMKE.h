#pragma once

#include "physics/Element.h"

class Element_SMKE : public Element
{
public:
    Element_SMKE();
};
