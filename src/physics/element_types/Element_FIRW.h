#pragma once

#include "physics/tables/Element.h"

// FIRW: Fireworks! Colorful, set off by fire.
class Element_FIRW : public Element
{
public:
    Element_FIRW();

    // Entry (held within 0..199) of the burst colour table, as 0xRRGGBB.
    static int BurstColourAt(int entry);

    // Lit by fire, thunder or plasma, a firework rises against gravity for 20 to 29 frames and bursts into 40
    // embers of one colour. Returns 1 when it burst.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Glows while lit. Returns 0.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
