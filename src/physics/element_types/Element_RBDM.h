#pragma once

#include "physics/Element.h"

class Element_RBDM : public Element
{
public:
    Element_RBDM();
};
