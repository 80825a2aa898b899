#pragma once

#include "physics/tables/Element.h"

// EMBR: Sparks. Formed by explosions.
class Element_EMBR : public Element
{
public:
    Element_EMBR();

    // An ember dies on touching any powder, liquid or solid that embers do not survive. Returns 1 then.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // A white spark, a soft glow or a flat fiery pixel by tmp, in the colour of its ctype.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
