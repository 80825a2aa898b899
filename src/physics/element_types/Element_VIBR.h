#pragma once

#include "physics/Element.h"

// VIBR: Vibranium. Stores energy and releases it in violent explosions.
class Element_VIBR : public Element
{
public:
    Element_VIBR();
};
