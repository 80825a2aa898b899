#pragma once

#include "physics/tables/Element.h"

// WWLD: WireWorld wires, conducts based on a set of GOL-like rules.
class Element_WIRE : public Element
{
public:
    Element_WIRE();

    // One WireWorld generation: wire, electron head and tail, with heads made by PSCN sparks and passed to
    // NSCN.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // The colour of its WireWorld state.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
