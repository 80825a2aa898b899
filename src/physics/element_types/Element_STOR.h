#pragma once

#include "physics/Element.h"

// STOR: Storage. Captures and stores a single particle. Releases when charged with PSCN, also passes to PIPE.
class Element_STOR : public Element
{
public:
    Element_STOR();
};
