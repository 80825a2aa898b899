#pragma once

#include "physics/tables/Element.h"

// PSCN: P-Type Silicon, Will transfer current to any conductor.
class Element_PSCN : public Element
{
public:
    Element_PSCN();
};
