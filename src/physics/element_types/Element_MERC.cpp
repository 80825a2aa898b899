/*
 * Makes mercury swell when cold and shrink when hot by merging and splitting particles. A particle
 * with tmp n stands for n + 1 units of mercury, and the merge and split steps both keep that
 * total. Step works out a goal for tmp from the temperature, absorbs neighbours when below it or
 * releases particles when above it, then shares tmp with nearby mercury and lastly tries the
 * surround recipe.
 */
#include "physics/element_types/Element_MERC.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"

#include <algorithm>
#include <cstdint>

Element_MERC::Element_MERC()
{
    InternalName = "DEFAULT_PT_MERC";
    Name = "MERC";
    Colour = 0x736B6D;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.3f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 91;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description = "Mercury. Volume changes with temperature, Conductive.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_ABSORBED | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_MERC::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
int VolumeGoal(float temperature)
{
    // Temperatures are kept within 0..9999 K; holding them there keeps the divisions below defined.
    const int whole = std::clamp(step::TruncateToInt(temperature), 0, 9999);
    // Falls from 9999 at 0 K to 0 at 9999 K. At 295.15 K it is 10000 / 296.15 - 1, cut to 32.
    int goal = step::TruncateToInt(10000.0f / (temperature + 1.0f) - 1.0f);
    // Makes up for the cut fraction by chance: at 295 K, 10000 % 296 is 232, so the goal is 33 in
    // 232 of 296 cases and 32 otherwise.
    if (Random() % (whole + 1) < 10000 % (whole + 1))
    {
        goal++;
    }
    return goal;
}

void Absorb(Simulation* sim, Particle& mercury, int goal, int x, int y)
{
    step::ScanNeighbours(x, y, 1, sim->particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             // The goal is tested again for each neighbour because an earlier
                             // merge in the same scan may have raised tmp.
                             if (MapEntryType(entry) != PT_MERC || !(mercury.tmp < goal) || !step::OneIn(3))
                             {
                                 return false;
                             }
                             const int neighbour = MapEntryIndex(entry);
                             // Summed in 64 bits so that two large volumes cannot overflow.
                             const int64_t combined =
                                 static_cast<int64_t>(mercury.tmp) + sim->particles[neighbour].tmp;
                             if (combined < goal)
                             {
                                 // The extra 1 is the removed particle itself: volumes 10 and 4
                                 // hold 11 + 5 = 16 units, and the merged 15 holds 16. The test
                                 // above keeps the result from passing the goal.
                                 mercury.tmp = static_cast<int>(combined + 1);
                                 sim->RemoveParticle(neighbour);
                             }
                             return false;
                         });
}

void Release(Simulation* sim, Particle& mercury, int goal, int x, int y)
{
    step::ScanNeighbours(x, y, 1, sim->particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             // The volume is checked at each pixel, so releasing stops as soon as
                             // the goal is reached.
                             if (entry != 0 || !(mercury.tmp > goal && mercury.tmp > 0))
                             {
                                 return false;
                             }
                             const int made = sim->CreateParticle(kCreateWherePossible, nx, ny, PT_MERC, -1);
                             if (made >= 0)
                             {
                                 sim->particles[made].temp = mercury.temp;
                                 sim->particles[made].dcolour = mercury.dcolour;
                                 // The new particle holds one unit, the same unit taken from the
                                 // parent just below. If none could be created, the parent keeps
                                 // its volume.
                                 sim->particles[made].tmp = 0;
                                 mercury.tmp--;
                             }
                             return false;
                         });
}
} // namespace

int Element_MERC::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    Particle& mercury = particles[index];
    const int goal = VolumeGoal(mercury.temp);
    if (mercury.tmp < goal)
    {
        Absorb(sim, mercury, goal, x, y);
    }
    else if (mercury.tmp > goal)
    {
        Release(sim, mercury, goal, x, y);
    }
    step::ShareWithNearby(sim, index, x, y, PT_MERC, 4, &Particle::tmp);
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_PSTN, 0);
}
