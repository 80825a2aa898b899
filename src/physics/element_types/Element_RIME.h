#pragma once

#include "physics/Element.h"

// RIME: Solid, created when steam cools rapidly and goes through sublimation.
class Element_RIME : public Element
{
public:
    Element_RIME();
};
