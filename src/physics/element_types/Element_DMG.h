#pragma once

#include "physics/Element.h"

class Element_DMG : public Element
{
public:
    Element_DMG();
};
