#pragma once

#include "physics/Element.h"

// FRME: Frame, can be used with pistons to push many particles.
class Element_FRME : public Element
{
public:
    Element_FRME();
};
