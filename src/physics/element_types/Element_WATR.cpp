/*
 * Runs water's reactions with salt, rubidium, fire and salt water, plus a recipe that needs a ring
 * of electrodes. Step first looks for a type it can react with and returns at once if there is
 * none, which spares a drop in open water the full scan. Otherwise it visits the neighbours, and a
 * drop used up by a flame ends the step before the recipe is tried. The salt, rubidium and flame
 * rules are static methods that take their odds or limits as arguments where these differ, so
 * other elements can call them.
 */
#include "physics/element_types/Element_WATR.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

namespace
{
// The neighbour types the scan in Step acts on: a case added there belongs here too.
constexpr bool ReactsWithWater(int type)
{
    return type == PT_SALT || type == PT_RBDM || type == PT_LRBD || type == PT_FIRE || type == PT_SLTW;
}

// Those and the electrode of the surround recipe: without any of them around, the step draws nothing and
// changes nothing.
constexpr step::TypeSet kActsBeside =
    step::TypesWhere([](int type) { return ReactsWithWater(type) || type == PT_ETRD; });
} // namespace

Element_WATR::Element_WATR()
{
    InternalName = "DEFAULT_PT_WATR";
    Name = "WATR";
    Colour = 0x2030D0;
    MenuVisible = 1;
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
    Temperature = 293.15f;
    HeatConduct = 29;
    Description = "Water. Conducts electricity, freezes, and extinguishes fires.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_NEUTRONS_PASS | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // Water freezes below this limit and boils above 373. Steam turns back at 371, so the
    // two-degree gap keeps a particle near boiling from flipping between both forms.
    LowTemperature = 273.15f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 373.0f;
    HighTemperatureTransition = PT_WTRV;
    StepFunc = &Element_WATR::Step;
    // This holds because PT_WATR is not in kActsBeside: a drop with nothing but water around it
    // leaves Step at the first test. A reaction between two water particles would need this flag
    // changed as well.
    StepIdleAmongOwnKind = true;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

void Element_WATR::DissolveSalt(Simulation* sim, int index, int x, int y, int salt, int saltX, int saltY)
{
    // The second roll is nested in the first, so a grain dissolves with a chance of 1 in 150 per
    // visit, and the salt outlasts several drops on average.
    if (step::OneIn(50))
    {
        sim->ChangeParticleType(index, x, y, PT_SLTW);
        if (step::OneIn(3))
        {
            sim->ChangeParticleType(salt, saltX, saltY, PT_SLTW);
        }
    }
}

void Element_WATR::BurnWithRubidium(Simulation* sim, int index, int x, int y, float minTemperature,
                                    int chances, bool markAsWater)
{
    // Become comes last because it changes the particle, so it must not run until heat and chance
    // have both agreed. The life and ctype below are written only when it reports success;
    // otherwise they would alter a particle that is still water.
    if ((sim->legacyEnable || sim->particles[index].temp > minTemperature) && step::OneIn(chances) &&
        step::Become(sim, index, x, y, PT_FIRE))
    {
        sim->particles[index].life = 4;
        if (markAsWater)
        {
            sim->particles[index].ctype = PT_WATR;
        }
    }
}

bool Element_WATR::QuenchFlame(Simulation* sim, int index, int flame, int chances)
{
    sim->RemoveParticle(flame);
    if (step::OneIn(chances))
    {
        // The caller must stop using index after this, which is why true is returned and passed on
        // to end the scan.
        sim->RemoveParticle(index);
        return true;
    }
    return false;
}

int Element_WATR::Step(Simulation* sim, int index, int x, int y, int emptyNeighbours, int otherNeighbours,
                       Particle* particles, int32_t (*particleMap)[kFieldWidth])
{
    // Most drops touch none of them.
    if (!step::SquareHoldsAny(x, y, particleMap, kActsBeside))
    {
        return 0;
    }
    const bool usedUp = step::ScanNeighbours(x, y, 1, particleMap, true,
                                             [&](int nx, int ny, int32_t entry)
                                             {
                                                 const int neighbour = MapEntryIndex(entry);
                                                 switch (MapEntryType(entry))
                                                 {
                                                 case PT_SALT:
                                                     DissolveSalt(sim, index, x, y, neighbour, nx, ny);
                                                     break;
                                                 case PT_RBDM:
                                                 case PT_LRBD:
                                                     // Fresh water at 293.15 is already above the 285.15
                                                     // limit, so it can burn without being heated;
                                                     // chilled water cannot unless the legacy mode is on.
                                                     BurnWithRubidium(sim, index, x, y, 285.15f, 100, true);
                                                     break;
                                                 case PT_FIRE:
                                                     // Flames with ctype WATR are those that
                                                     // BurnWithRubidium made from water. Sparing them
                                                     // lets them burn out their short life instead of
                                                     // being put out by the next drop.
                                                     return particles[neighbour].ctype != PT_WATR &&
                                                            QuenchFlame(sim, index, neighbour, 30);
                                                 case PT_SLTW:
                                                     // The roll is made for each salty neighbour, so
                                                     // eight of them give about 1 in 250 per step.
                                                     if (step::OneIn(2000))
                                                     {
                                                         sim->ChangeParticleType(index, x, y, PT_SLTW);
                                                     }
                                                     break;
                                                 default:
                                                     break;
                                                 }
                                                 return false;
                                             });
    if (usedUp)
    {
        return 1;
    }
    return SurroundRecipe(sim, index, x, y, emptyNeighbours, otherNeighbours, particles, particleMap, PT_ETRD,
                          PT_DLAY, 0);
}
