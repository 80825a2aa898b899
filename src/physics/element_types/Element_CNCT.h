#pragma once

#include "physics/Element.h"

class Element_CNCT : public Element
{
public:
    Element_CNCT();
};
