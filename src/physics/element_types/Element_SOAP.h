#pragma once

#include "physics/Element.h"

// SOAP: Soap. Creates bubbles, washes off deco color, and cures virus.
class Element_SOAP : public Element
{
public:
    Element_SOAP();

    // Detaches soap particle index from its bubble chain: its partners lose their links to it and its
    // ctype becomes 0 (tmp and tmp2 stay).
    static void UnlinkBubble(Simulation* sim, int index);
};
