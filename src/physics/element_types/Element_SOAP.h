#pragma once

#include "physics/tables/Element.h"

// SOAP: Soap. Creates bubbles, washes off deco color, and cures virus.
class Element_SOAP : public Element
{
public:
    // The bits of a soap particle's ctype: it is bubble soap, tmp names the next particle of its chain,
    // tmp2 the previous one.
    static constexpr int kBubble = 1;
    static constexpr int kBubbleForwardLink = 2;
    static constexpr int kBubbleBackwardLink = 4;
    static constexpr int kBubbleLinks = kBubbleForwardLink | kBubbleBackwardLink;

    Element_SOAP();

    // Plain soap turns into bubbles under pressure and into WAX or SPNG with oil or CO2; bubble soap links
    // into chains held by springs, which pop on walls and solids. All soap washes decoration colour off.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Blurred, with lines along the bubble links.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // Detaches soap particle index from its bubble chain: its partners lose their links to it and its
    // ctype becomes 0 (tmp and tmp2 stay).
    static void UnlinkBubble(Simulation* sim, int index);
    // Clears each link of soap particle index whose partner does not link back to it.
    static void DropBrokenLinks(Simulation* sim, int index);
};
