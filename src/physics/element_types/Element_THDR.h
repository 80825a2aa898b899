#pragma once

#include "physics/Element.h"

class Element_THDR : public Element
{
public:
    Element_THDR();
};
