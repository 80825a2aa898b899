#pragma once

#include "physics/tables/Element.h"

// C-4: Solid pressure sensitive explosive.
class Element_PLEX : public Element
{
public:
    Element_PLEX();
};
