#pragma once

#include "physics/Element.h"

class Element_GBMB : public Element
{
public:
    Element_GBMB();
};
