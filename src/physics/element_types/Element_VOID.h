#pragma once

#include "physics/Element.h"

class Element_VOID : public Element
{
public:
    Element_VOID();
};
