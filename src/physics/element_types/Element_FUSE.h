#pragma once

#include "physics/Element.h"

// FUSE: Burns slowly. Ignites at somewhat high temperatures or with electricity.
class Element_FUSE : public Element
{
public:
    Element_FUSE();
};
