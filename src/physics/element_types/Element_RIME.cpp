/*
 * Models frost that melts to water with heat, or turns to fog when touched by a spark or by fog
 * that still has life. The step scans the adjacent pixels and changes its own particle, leaving
 * the neighbours as they are. Fog therefore spreads through a patch of frost as each particle
 * reacts to the one beside it.
 */
#include "physics/element_types/Element_RIME.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_RIME::Element_RIME()
{
    InternalName = "DEFAULT_PT_RIME";
    Name = "RIME";
    Colour = 0xCCCCCC;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.0f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 100;
    Temperature = 243.15f;
    HeatConduct = 100;
    Description = "Solid, created when steam cools rapidly and goes through sublimation.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    // New frost starts at 243.15 K, 30 degrees below this point.
    HighTemperature = 273.15f;
    HighTemperatureTransition = PT_WATR;
    StepFunc = &Element_RIME::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_RIME::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             const int type = MapEntryType(entry);
                             const int fogLife = particles[MapEntryIndex(entry)].life;
                             // A spark gives the fog a fresh life of 60 to 109.
                             if (type == PT_SPRK)
                             {
                                 if (step::Become(sim, index, x, y, PT_FOG))
                                 {
                                     particles[index].life = Random() % 50 + 60;
                                 }
                             }
                             else if (type == PT_FOG && fogLife >= 1 &&
                                      step::Become(sim, index, x, y, PT_FOG))
                             {
                                 // The neighbour's remaining life is copied instead of drawn anew,
                                 // so fog passed from particle to particle gains no extra time.
                                 // Fog with life 0 does not spread at all.
                                 particles[index].life = fogLife;
                             }
                             // The scan goes on after a change, so a later spark or fog neighbour
                             // can set the life again.
                             return false;
                         });
    return 0;
}
