#pragma once

#include "physics/Element.h"

// FRAY: Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY.
class Element_FRAY : public Element
{
public:
    Element_FRAY();
};
