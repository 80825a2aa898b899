/*
 * Defines a liquid that reacts with what touches it and freezes or boils through its temperature
 * transitions. Step scans the adjacent pixels and picks a reaction by the neighbour's type,
 * leaving flames, salt and rubidium to helpers shared with Element_WATR and rolling for
 * contamination by SLTW or WATR itself. The scan's result says whether the particle was used up,
 * which Step passes on as its return value.
 */
#include "physics/element_types/Element_DSTW.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_DSTW::Element_DSTW()
{
    InternalName = "DEFAULT_PT_DSTW";
    Name = "DSTW";
    Colour = 0x1020C0;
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
    Weight = 30;
    // Lies between the two transition temperatures, 273.15 K to ICEI and 373 K to WTRV, so a new
    // particle starts out liquid.
    Temperature = 293.15f;
    HeatConduct = 23;
    Description = "Distilled water, does not conduct electricity.";
    Properties = ELEM_LIQUID | ELEM_NEUTRONS_PASS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 273.15f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 373.0f;
    HighTemperatureTransition = PT_WTRV;
    StepFunc = &Element_DSTW::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_DSTW::Step(Simulation* sim, int index, int x, int y, int, int, Particle*,
                       int32_t (*particleMap)[kFieldWidth])
{
    const bool usedUp =
        step::ScanNeighbours(x, y, 1, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const int neighbour = MapEntryIndex(entry);
                                 switch (MapEntryType(entry))
                                 {
                                 case PT_FIRE:
                                     // The only case that can return true, so a return of 1 from
                                     // Step comes only from meeting a flame. The other cases
                                     // return false, even after changing this particle's type.
                                     return Element_WATR::QuenchFlame(sim, index, neighbour, 30);
                                 case PT_SALT:
                                     Element_WATR::DissolveSalt(sim, index, x, y, neighbour, nx, ny);
                                     break;
                                 case PT_SLTW:
                                     // A failed roll falls through to the WATR roll below, because
                                     // salt water also counts as water. Beside SLTW the chance per
                                     // scan is thus 1 in 2000 for SLTW and 1999/2000 of 1 in 100
                                     // for WATR, making WATR about twenty times as likely.
                                     if (step::OneIn(2000))
                                     {
                                         sim->ChangeParticleType(index, x, y, PT_SLTW);
                                         break;
                                     }
                                     [[fallthrough]];
                                 case PT_WATR:
                                     if (step::OneIn(100))
                                     {
                                         sim->ChangeParticleType(index, x, y, PT_WATR);
                                     }
                                     break;
                                 case PT_RBDM:
                                 case PT_LRBD:
                                     // Distilled water burns at nearly any temperature.
                                     Element_WATR::BurnWithRubidium(sim, index, x, y, 12.0f, 100, false);
                                     break;
                                 default:
                                     break;
                                 }
                                 return false;
                             });
    return usedUp ? 1 : 0;
}
