/*
 * Sets up salt water and lets it react with its neighbours. A step scans the adjacent particles,
 * with a case for each type that matters: some change or remove the neighbour and let the scan go
 * on, while others can end it. A case that returns true stops the scan, and Step passes this on as
 * 1. The flame and rubidium reactions are shared with Element_WATR.
 */
#include "physics/element_types/Element_SLTW.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_SLTW::Element_SLTW()
{
    InternalName = "DEFAULT_PT_SLTW";
    Name = "SLTW";
    Colour = 0x4050F0;
    MenuVisible = 0;
    MenuSection = 7;
    Available = 1;
    Advection = 0.6f;
    AirDrag = 0.01f;
    AirLoss = 0.98f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 2;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 35;
    Temperature = 295.15f;
    HeatConduct = 75;
    Description = "Saltwater, conducts electricity, difficult to freeze.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // 252.05 K is about -21 degrees Celsius, well under the freezing point of plain water.
    LowTemperature = 252.05f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 383.0f;
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = &Element_SLTW::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_SLTW::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    const bool ended =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const int neighbour = MapEntryIndex(entry);
                                 switch (MapEntryType(entry))
                                 {
                                 case PT_FIRE:
                                     // A flame whose ctype is PT_WATR is passed over without
                                     // calling QuenchFlame. For other flames its result decides
                                     // whether the scan ends.
                                     return particles[neighbour].ctype != PT_WATR &&
                                            Element_WATR::QuenchFlame(sim, index, neighbour, 30);
                                 case PT_PLNT:
                                     // Drawn per plant and step, so a plant touching one saltwater
                                     // particle lasts about 40 steps on average.
                                     if (step::OneIn(40))
                                     {
                                         sim->RemoveParticle(neighbour);
                                     }
                                     break;
                                 case PT_SALT:
                                     // Dissolving is slow, and the grain becomes SLTW itself, so
                                     // the amount of salt water grows.
                                     if (step::OneIn(2000))
                                     {
                                         sim->ChangeParticleType(neighbour, nx, ny, PT_SLTW);
                                     }
                                     break;
                                 case PT_RBDM:
                                 case PT_LRBD:
                                     // No result is taken here, so the scan goes on to the next
                                     // neighbour.
                                     Element_WATR::BurnWithRubidium(sim, index, x, y, 285.15f, 100, true);
                                     break;
                                 case PT_BCOL:
                                     // The slot number decides, not chance: slots 0, 10 and 20
                                     // react with the first PT_BCOL the scan reaches, while slot 7
                                     // never does.
                                     if (index % 10 == 0)
                                     {
                                         sim->RemoveParticle(neighbour);
                                         step::Recreate(sim, index, x, y, PT_SOAP);
                                         // This particle has been re-made as SOAP, so no further
                                         // saltwater reaction may run for it.
                                         return true;
                                     }
                                     break;
                                 default:
                                     break;
                                 }
                                 return false;
                             });
    return ended ? 1 : 0;
}
