#pragma once

#include "physics/tables/Element.h"

// NITR: Nitroglycerin. Pressure sensitive explosive. Mix with CLST to make TNT.
class Element_NITR : public Element
{
public:
    Element_NITR();
};
