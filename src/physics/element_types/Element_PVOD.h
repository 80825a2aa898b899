#pragma once

#include "physics/Element.h"

// PVOD: Powered VOID. When activated, destroys entering particles.
class Element_PVOD : public Element
{
public:
    Element_PVOD();
};
