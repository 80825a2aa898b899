#pragma once

#include "physics/Element.h"

class Element_STOR : public Element
{
public:
    Element_STOR();
};
