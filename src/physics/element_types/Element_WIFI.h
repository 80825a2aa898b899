#pragma once

#include "physics/tables/Element.h"

// WIFI: Wireless transmitter, transfers spark to any other wifi on the same temperature channel.
class Element_WIFI : public Element
{
public:
    Element_WIFI();

    // Takes its channel from its temperature, sparks its semiconductor and wire neighbours while the channel
    // is active and sets the channel from sparks beside it; becomes PRTI or PRTO when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A hue by channel.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
    // The channel of a transmitter at temperature, before it is held within 0..100.
    static int Channel(float temperature);
};
