#pragma once

#include "physics/tables/Element.h"

// SHLD: Shield, spark it to grow.
class Element_SHLD1 : public Element
{
public:
    Element_SHLD1();

    // Grows shield around sparks and hardens into SHD2.
    static int Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                    Particle* particles, int32_t (*particleMap)[kFieldWidth]);

    // Rules the shields share.

    // The rest after a change of level, and of shield made by a higher level.
    static constexpr int kRestLife = 7;
    // New SHLD of the given life on every empty pixel of the 3 x 3 square around the spark.
    static void FillAroundSpark(Simulation* sim, int sparkX, int sparkY, int life);
    // The shield index becomes type with the rest life; returns whether it did.
    static bool Harden(Simulation* sim, int index, int x, int y, int type);
    // New SHLD at rest at the seed pixel, for which the shield index falls back to SHD2. Returns whether
    // the seed was made.
    static bool SeedShield(Simulation* sim, int index, int x, int y, int seedX, int seedY);
};
