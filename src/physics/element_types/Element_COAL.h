#pragma once

#include "physics/Element.h"

// COAL: Coal, Burns very slowly. Gets red when hot.
class Element_COAL : public Element
{
public:
    Element_COAL();
};
