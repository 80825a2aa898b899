#pragma once

#include "physics/Element.h"

// SAND: Sand, Heavy particles. Melts into glass.
class Element_SAND : public Element
{
public:
    Element_SAND();
};
