#pragma once

#include "physics/Element.h"

// BREL: Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns
// to EXOT.
class Element_BREC : public Element
{
public:
    Element_BREC();
};
