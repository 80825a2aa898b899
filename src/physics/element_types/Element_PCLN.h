#pragma once

#include "physics/Element.h"

// PCLN: Powered clone. When activated, duplicates any particles it touches.
class Element_PCLN : public Element
{
public:
    Element_PCLN();
};
