/*
 * Sets up SHLD4 and runs its step for one particle at a time. A step scans the adjacent cells and
 * acts on what it finds: free cells may be seeded, SHLD2 is raised to SHLD3, and a spark gets
 * shield laid around it. The particle's own life decides which of the last two can happen. The
 * placing and hardening are done by helpers of Element_SHLD1.
 */
#include "physics/element_types/Element_SHLD4.h"

#include "physics/element_types/Element_SHLD1.h"
#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_SHLD4::Element_SHLD4()
{
    InternalName = "DEFAULT_PT_SHLD4";
    Name = "SHD4";
    Colour = 0x212121;
    MenuVisible = 0;
    MenuSection = 17;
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
    Description = "Shield lvl 4.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 40.0f;
    // Pressure over 40 turns the shield into PT_NONE; the other three limits have no transition.
    HighPressureTransition = PT_NONE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SHLD4::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_SHLD4::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                        int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 1, particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             // Read anew for each neighbour, so a change of life made earlier in
                             // the scan counts at once.
                             const int life = particles[index].life;
                             if (entry == 0)
                             {
                                 // Drawn per free cell: eight free neighbours give 8 in 5500,
                                 // about 1 in 690 per step.
                                 if (Random() % 5500 == 0)
                                 {
                                     Element_SHLD1::SeedShield(sim, index, x, y, nx, ny);
                                 }
                                 return false;
                             }
                             const int type = MapEntryType(entry);
                             // Hardening needs a life of 4 or more and the spark branch exactly 0,
                             // so at life 1 to 3 neither runs.
                             if (type == PT_SHLD2 && life > 3)
                             {
                                 Element_SHLD1::Harden(sim, MapEntryIndex(entry), nx, ny, PT_SHLD3);
                             }
                             else if (type == PT_SPRK && life == 0)
                             {
                                 Element_SHLD1::FillAroundSpark(sim, nx, ny, Element_SHLD1::kRestLife);
                             }
                             return false;
                         });
    return 0;
}
