/*
 * Runs the second shield level, which spreads first-level shield and can harden into the third.
 * The step treats each adjacent pixel by its content and by the particle's life: at rest it
 * repairs gaps, and at life 0 it answers sparks. Hardening and filling come from Element_SHLD1, so
 * both levels keep the same rest period.
 */
#include "physics/element_types/Element_SHLD2.h"

#include "physics/element_types/Element_SHLD1.h"
#include "physics/element_types/StepHelpers.h"

#include "physics/tables/ElementIds.h"

Element_SHLD2::Element_SHLD2()
{
    InternalName = "DEFAULT_PT_SHLD2";
    Name = "SHD2";
    Colour = 0x777777;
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
    Description = "Shield lvl 2.";
    Properties = ELEM_SOLID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 15.0f;
    HighPressureTransition = PT_NONE;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_SHLD2::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_SHLD2::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                        int32_t (*particleMap)[kFieldWidth])
{
    // Passing false brings empty pixels to the callback as well, which the repair branch depends
    // on.
    step::ScanNeighbours(x, y, 1, particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int type = entry == 0 ? 0 : MapEntryType(entry);
                             // Hardening earlier in the scan sets life to 7, so empty pixels
                             // visited afterwards are already filled in the same step.
                             const int life = particles[index].life;
                             if (type == PT_SPRK && life == 0)
                             {
                                 // One spark in eight raises the level. The fill follows in either
                                 // case, and its new shield starts with life 7, so it cannot
                                 // answer the same spark straight away.
                                 if (Random() % 8 == 0)
                                 {
                                     Element_SHLD1::Harden(sim, index, x, y, PT_SHLD3);
                                 }
                                 Element_SHLD1::FillAroundSpark(sim, nx, ny, Element_SHLD1::kRestLife);
                             }
                             else if (type == PT_SHLD4 && Random() % 5 < 2)
                             {
                                 Element_SHLD1::Harden(sim, index, x, y, PT_SHLD3);
                             }
                             else if (entry == 0 && life > 0)
                             {
                                 sim->CreateParticle(kCreateWherePossible, nx, ny, PT_SHLD1, -1);
                             }
                             return false;
                         });
    return 0;
}
