#pragma once

#include "physics/tables/Element.h"

// WATR: Water. Conducts electricity, freezes, and extinguishes fires.
class Element_WATR : public Element
{
public:
    Element_WATR();

    // Dissolves salt, burns with rubidium, puts out flames, slowly turns salty beside SLTW, and makes DLAY
    // when ringed by ETRD.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Rules that the waters share.

    // Salt beside water: 1 in 50 the water turns salty, and then 1 in 3 the grain dissolves as well.
    static void DissolveSalt(Simulation* sim, int index, int x, int y, int salt, int saltX, int saltY);
    // Rubidium makes the water burn as a short flame (with ctype WATR when markAsWater) with chance 1 in
    // chances, when the legacy heat mode is on or the water is warmer than minTemperature.
    static void BurnWithRubidium(Simulation* sim, int index, int x, int y, float minTemperature, int chances,
                                 bool markAsWater);
    // Removes the flame; 1 in chances the water is used up as well. Returns whether it was.
    static bool QuenchFlame(Simulation* sim, int index, int flame, int chances);
};
