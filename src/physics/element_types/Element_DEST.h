#pragma once

#include "physics/Element.h"

class Element_DEST : public Element
{
public:
    Element_DEST();
};
