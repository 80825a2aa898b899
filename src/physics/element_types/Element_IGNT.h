#pragma once

#include "physics/Element.h"

// IGNC: Ignition cord. Burns slowly with fire and sparks.
class Element_IGNT : public Element
{
public:
    Element_IGNT();
};
