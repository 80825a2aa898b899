#pragma once

#include "physics/Element.h"

// ANAR: Anti-air. Very light dust, which behaves opposite gravity.
class Element_ANAR : public Element
{
public:
    Element_ANAR();
};
