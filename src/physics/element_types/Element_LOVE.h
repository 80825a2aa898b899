/*
 * Declares an element whose only member is its constructor.
 */
#pragma once

#include "physics/tables/Element.h"

// LOVE: Love...
class Element_LOVE : public Element
{
public:
    Element_LOVE();
};
