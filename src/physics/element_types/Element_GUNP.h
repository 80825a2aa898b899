#pragma once

#include "physics/tables/Element.h"

// GUN: Gunpowder. Light dust, explodes on contact with fire or spark.
class Element_GUNP : public Element
{
public:
    Element_GUNP();
};
