#pragma once

#include "physics/Element.h"

class Element_BREC : public Element
{
public:
    Element_BREC();
};
