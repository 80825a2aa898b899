#pragma once

#include "physics/Element.h"

// ETRD: Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)
class Element_ETRD : public Element
{
public:
    Element_ETRD();
};
