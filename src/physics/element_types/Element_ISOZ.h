#pragma once

#include "physics/Element.h"

class Element_ISOZ : public Element
{
public:
    Element_ISOZ();
};
