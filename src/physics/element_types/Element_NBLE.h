#pragma once

#include "physics/Element.h"

// NBLE: Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.
class Element_NBLE : public Element
{
public:
    Element_NBLE();
};
