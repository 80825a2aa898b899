#pragma once

#include "physics/Element.h"

class Element_RIME : public Element
{
public:
    Element_RIME();
};
