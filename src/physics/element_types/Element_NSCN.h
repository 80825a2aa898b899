#pragma once

#include "physics/tables/Element.h"

// NSCN: N-Type Silicon, Will not transfer current to P-Type Silicon.
class Element_NSCN : public Element
{
public:
    Element_NSCN();
};
