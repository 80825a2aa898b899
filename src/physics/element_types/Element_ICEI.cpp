/*
 * Sets up ice and steps its contact with salt and freeze powder. The ctype tells which ice came
 * from freeze water, and that kind is cooled first in each step, before the neighbours are looked
 * at. Pressure above 0.8 crushes ice to PT_SNOW, while melting at 252.05 K is a special transition
 * that names no element here.
 */
#include "physics/element_types/Element_ICEI.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"

Element_ICEI::Element_ICEI()
{
    InternalName = "DEFAULT_PT_ICEI";
    Name = "ICE";
    Colour = 0xA0C0FF;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = -0.0003f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 100;
    Temperature = 245.15f;
    HeatConduct = 46;
    Description = "Crushes under pressure. Cools down air.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_PASS | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 0.8f;
    HighPressureTransition = PT_SNOW;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 252.05f;
    HighTemperatureTransition = kSpecialTransition;
    StepFunc = &Element_ICEI::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

// Goes by ctype alone and does not look at the type, so it serves snow as well as ice. A particle
// at 245.15 goes to 244.15, and the clamp keeps repeated cooling within the permitted range.
void Element_ICEI::KeepFreezing(Particle& frozen)
{
    if (frozen.ctype == PT_FRZW)
    {
        frozen.temp = ClampTemperature(frozen.temp - 1.0f);
    }
}

int Element_ICEI::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& ice = particles[index];
    // Comes before the scan, so the salt test below sees the lowered temperature.
    KeepFreezing(ice);
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             switch (MapEntryType(entry))
                             {
                             case PT_SALT:
                             case PT_SLTW:
                                 // Ice at or below the freezing point of salt water is left alone,
                                 // since the salt water made from it would be cold enough to
                                 // freeze again. Above that point each salt or salt water
                                 // neighbour has one chance in 200 per step.
                                 if (ice.temp > sim->elements[PT_SLTW].LowTemperature && step::OneIn(200))
                                 {
                                     sim->ChangeParticleType(index, x, y, PT_SLTW);
                                     sim->ChangeParticleType(neighbour, nx, ny, PT_SLTW);
                                     // This slot is salt water now, so the remaining neighbours
                                     // must not be treated as neighbours of ice.
                                     return true;
                                 }
                                 return false;
                             case PT_FRZZ:
                                 // The ctype is written only if the change to ice succeeded. It
                                 // makes the new ice cool itself through KeepFreezing, and the
                                 // scan continues because this particle is still ice.
                                 if (step::OneIn(200) && step::Become(sim, neighbour, nx, ny, PT_ICEI))
                                 {
                                     particles[neighbour].ctype = PT_FRZW;
                                 }
                                 return false;
                             default:
                                 return false;
                             }
                         });
    return 0;
}
