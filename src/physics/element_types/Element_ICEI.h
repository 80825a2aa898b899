#pragma once

#include "physics/Element.h"

// ICE: Crushes under pressure. Cools down air.
class Element_ICEI : public Element
{
public:
    Element_ICEI();
};
