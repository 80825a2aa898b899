#pragma once

#include "physics/tables/Element.h"

// ACID: Dissolves almost everything.
class Element_ACID : public Element
{
public:
    Element_ACID();

    // Dissolves neighbours by their Hardness while strong enough, sets explosives alight, turns into CAUS
    // with steam and NITR with soap, shares its strength with other acid, and makes BTRY when ringed by
    // ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Brighter the stronger it is.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);

    // What turns a corrosive into something else when it fails to dissolve it: the neighbour's type, the
    // corrosive's new type and the heat it gains.
    struct Neutraliser
    {
        int neighbourType;
        int result;
        float heat;
    };
    // The corrosion rule that ACID and CAUS share, for one neighbour within reach: with chance Hardness in
    // 1000, while the corrosive's strength (life) is above 49, the neighbour is removed unless GLAS lies
    // midway, and the corrosive loses 1 of strength and warms up. A corrosive that fails (or meets a
    // clone) is neutralised, or used up when weak. Returns true when the corrosive was re-made or removed.
    static bool Corrode(Simulation* sim, int index, int x, int y, int neighbour, int neighbourType,
                        const Neutraliser& neutraliser);
};
