#pragma once

#include "physics/tables/Element.h"

// GPMP: Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)
class Element_GPMP : public Element
{
public:
    Element_GPMP();

    // While on, sets the gravity mass of its cell by its temperature and passes its state to touching pumps;
    // becomes RPEL when ringed by PUMP.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
    // Cyan the more it is on.
    static int Draw(RendererState* renderer, const Particle* particle, int x, int y, int* pixelMode,
                    int* colourA, int* colourR, int* colourG, int* colourB, int* fireA, int* fireR,
                    int* fireG, int* fireB);
};
