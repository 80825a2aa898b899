/*
 * Grows the first level of a shield around sparks and raises it to the second. The step scans the
 * adjacent pixels, and a spark or a SHLD3 neighbour may harden the particle. Life serves as a rest
 * timer: sparks are ignored until it is back at 0. The helpers for filling, hardening and seeding
 * are static so that the other shield levels can apply the same rules.
 */
#include "physics/element_types/Element_SHLD1.h"

#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_SHLD1::Element_SHLD1()
{
    InternalName = "DEFAULT_PT_SHLD1";
    Name = "SHLD";
    Colour = 0xAAAAAA;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "Shield, spark it to grow.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    // The first level gives way above a pressure of 7, while the second holds up to 15.
    HighPressure = 7.0f;
    HighPressureTransition = PT_NONE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SHLD1::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

void Element_SHLD1::FillAroundSpark(Simulation* sim, int sparkX, int sparkY, int life)
{
    for (int x = sparkX - 1; x <= sparkX + 1; x++)
    {
        for (int y = sparkY - 1; y <= sparkY + 1; y++)
        {
            // Occupied pixels are skipped, which includes the spark's own pixel in the middle.
            if (sim->particleMap[y][x] != 0)
            {
                continue;
            }
            const int made = sim->CreateParticle(kCreateWherePossible, x, y, PT_SHLD1, -1);
            if (made >= 0)
            {
                sim->particles[made].life = life;
            }
        }
    }
}

// The rest life is set only after a successful change, so a refused one leaves the timer alone.
bool Element_SHLD1::Harden(Simulation* sim, int index, int x, int y, int type)
{
    if (!step::Become(sim, index, x, y, type))
    {
        return false;
    }
    sim->particles[index].life = kRestLife;
    return true;
}

bool Element_SHLD1::SeedShield(Simulation* sim, int index, int x, int y, int seedX, int seedY)
{
    // The seed is made first, so a shield that finds no room for it keeps its level.
    const int made = sim->CreateParticle(kCreateWherePossible, seedX, seedY, PT_SHLD1, -1);
    if (made < 0)
    {
        return false;
    }
    sim->particles[made].life = kRestLife;
    sim->ChangeParticleType(index, x, y, PT_SHLD2);
    return true;
}

int Element_SHLD1::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                        int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             // Life is read afresh for each neighbour. Once one spark has hardened
                             // the particle, its life is 7 and further sparks in the same scan
                             // have no effect.
                             if (type == PT_SPRK && particles[index].life == 0)
                             {
                                 // The chance is 11 in 40, or 27.5 percent. The fill below happens
                                 // either way, and its life of 0 lets the new shield react to
                                 // sparks without a rest.
                                 if (Random() % 40 < 11)
                                 {
                                     Harden(sim, index, x, y, PT_SHLD2);
                                 }
                                 FillAroundSpark(sim, nx, ny, 0);
                             }
                             else if (type == PT_SHLD3 && Random() % 5 < 2)
                             {
                                 Harden(sim, index, x, y, PT_SHLD2);
                             }
                             return false;
                         });
    return 0;
}
