#pragma once

#include "physics/Element.h"

// DMG: Generates damaging pressure and breaks any elements it hits.
class Element_DMG : public Element
{
public:
    Element_DMG();
};
