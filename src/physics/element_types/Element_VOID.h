#pragma once

#include "physics/Element.h"

// VOID: Hole, will drain away any particles.
class Element_VOID : public Element
{
public:
    Element_VOID();
};
