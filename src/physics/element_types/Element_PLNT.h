#pragma once

#include "physics/Element.h"

// PLNT: Plant, drinks water and grows.
class Element_PLNT : public Element
{
public:
    Element_PLNT();
};
