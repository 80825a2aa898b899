#pragma once

#include "physics/tables/Element.h"

// LIGH: Lightning. Change the brush size to set the size of the lightning.
class Element_LIGH : public Element
{
public:
    Element_LIGH();

    // Heats, ignites, sparks and damages everything within two pixels by the bolt's power, then grows
    // the next segment (two at a fork) and is spent. Returns 1.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Lays one segment of bolt points of type from (x1, y1) to (x2, y2), ends included, at the given
    // temperature and life and pointing in direction (degrees); its last point gets two thirds of the
    // life and may fork, the less likely the larger parentState. The border, holes and voids that take
    // the type end it; other particles are passed over.
    static void Branch(Simulation* sim, int x1, int y1, int x2, int y2, int type, int temperature, int life,
                       int direction, int parentState);
    // A white-blue glow. Returns 1: all lightning looks alike.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
