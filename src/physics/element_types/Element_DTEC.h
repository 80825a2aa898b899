#pragma once

#include "physics/Element.h"

// DTEC: Detector, creates a spark when something with its ctype is nearby.
class Element_DTEC : public Element
{
public:
    Element_DTEC();
};
