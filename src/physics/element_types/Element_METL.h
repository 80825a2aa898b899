#pragma once

#include "physics/tables/Element.h"

// METL: The basic conductor. Meltable.
class Element_METL : public Element
{
public:
    Element_METL();
};
