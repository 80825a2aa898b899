#pragma once

#include "physics/Element.h"

// INVS: Invisible to particles while under pressure.
class Element_INVIS : public Element
{
public:
    Element_INVIS();
};
