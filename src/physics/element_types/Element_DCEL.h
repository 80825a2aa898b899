#pragma once

#include "physics/Element.h"

class Element_DCEL : public Element
{
public:
    Element_DCEL();
};
