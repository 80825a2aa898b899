#pragma once

#include "physics/Element.h"

class Element_QRTZ : public Element
{
public:
    Element_QRTZ();
};
