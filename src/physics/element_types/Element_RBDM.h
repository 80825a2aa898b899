#pragma once

#include "physics/tables/Element.h"

// RBDM: Rubidium. Explosive, especially on contact with water. Low melting point.
class Element_RBDM : public Element
{
public:
    Element_RBDM();
};
