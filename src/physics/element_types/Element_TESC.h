#pragma once

#include "physics/Element.h"

class Element_TESC : public Element
{
public:
    Element_TESC();
};
