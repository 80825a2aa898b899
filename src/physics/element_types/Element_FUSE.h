#pragma once

#include "physics/Element.h"

class Element_FUSE : public Element
{
public:
    Element_FUSE();
};
