#pragma once

#include "physics/Element.h"

class Element_PLEX : public Element
{
public:
    Element_PLEX();
};
