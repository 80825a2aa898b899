#pragma once

#include "physics/Element.h"

// C-4: Solid pressure sensitive explosive.
class Element_PLEX : public Element
{
public:
    Element_PLEX();
};
