/*
 * Declares an element that adds only a constructor to Element.
 */
#pragma once

#include "physics/tables/Element.h"

// LOLZ: Lolz
class Element_LOLZ : public Element
{
public:
    Element_LOLZ();
};
