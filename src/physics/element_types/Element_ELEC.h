#pragma once

#include "physics/Element.h"

class Element_ELEC : public Element
{
public:
    Element_ELEC();
};
