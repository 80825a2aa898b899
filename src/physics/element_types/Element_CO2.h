#pragma once

#include "physics/tables/Element.h"

// The ctype of carbon dioxide that came out of carbonated water and still carries its water.
constexpr int kCarriesWater = 5;

// CO2: Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.
class Element_CO2 : public Element
{
public:
    Element_CO2();

    // Carbonates water, puts out flames, drops the water it carries, and splits into OXYG under extreme
    // heat and pressure.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);
};
