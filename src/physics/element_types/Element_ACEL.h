#pragma once

#include "physics/Element.h"

// ACEL: Accelerator, speeds up nearby elements.
class Element_ACEL : public Element
{
public:
    Element_ACEL();
};
