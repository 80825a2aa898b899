#pragma once

#include "physics/Element.h"

// PIPE: PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE
// generates and is usable.
class Element_PIPE : public Element
{
public:
    Element_PIPE();
};
