#pragma once

#include "physics/Element.h"

class Element_PSTN : public Element
{
public:
    Element_PSTN();
};
