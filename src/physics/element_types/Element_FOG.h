#pragma once

#include "physics/Element.h"

// FOG: Fog, created when an electric current is passed through RIME.
class Element_FOG : public Element
{
public:
    Element_FOG();
};
