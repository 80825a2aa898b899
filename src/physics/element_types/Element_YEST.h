#pragma once

#include "physics/Element.h"

// YEST: Yeast, grows when warm (~37C).
class Element_YEST : public Element
{
public:
    Element_YEST();
};
