#pragma once

#include "physics/Element.h"

// BRMT: Broken metal. Created when iron rusts or when when metals break from pressure.
class Element_BRMT : public Element
{
public:
    Element_BRMT();
};
