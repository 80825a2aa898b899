#pragma once

#include "physics/Element.h"

class Element_DSTW : public Element
{
public:
    Element_DSTW();
};
