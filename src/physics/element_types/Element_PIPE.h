#pragma once

#include "physics/Element.h"

class Element_PIPE : public Element
{
public:
    Element_PIPE();
};
