#pragma once

#include "physics/Element.h"

class Element_ANAR : public Element
{
public:
    Element_ANAR();
};
