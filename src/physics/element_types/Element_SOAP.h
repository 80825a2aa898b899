#pragma once

#include "physics/Element.h"

class Element_SOAP : public Element
{
public:
    Element_SOAP();
};
