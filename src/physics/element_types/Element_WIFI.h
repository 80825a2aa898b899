#pragma once

#include "physics/Element.h"

// WIFI: Wireless transmitter, transfers spark to any other wifi on the same temperature channel.
class Element_WIFI : public Element
{
public:
    Element_WIFI();
};
