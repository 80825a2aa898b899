#pragma once

#include "physics/tables/Element.h"

// MERC: Mercury. Volume changes with temperature, Conductive.
class Element_MERC : public Element
{
public:
    Element_MERC();

    // Keeps the volume stored in tmp near a goal that falls as the temperature rises, absorbing mercury
    // neighbours or releasing mercury into free neighbouring pixels; shares its volume with nearby mercury
    // and makes PSTN when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
