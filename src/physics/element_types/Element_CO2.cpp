/*
 * Simulates a gas that trades places with water. A ctype of kCarriesWater marks gas that came out
 * of carbonated water and still owes a water particle; it pays this back either by dropping water
 * on an empty pixel or by becoming water itself when it carbonates another particle. The step
 * scans the direct neighbours for water, fire and free space. Only if the gas survives that
 * unchanged does it test for the extreme heat and pressure that split it.
 */
#include "physics/element_types/Element_CO2.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_CO2::Element_CO2()
{
    InternalName = "DEFAULT_PT_CO2";
    Name = "CO2";
    Colour = 0x666666;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 2.0f;
    AirDrag = -0.0f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.1f;
    Diffusion = 1.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 88;
    Description =
        "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 194.65f;
    LowTemperatureTransition = PT_DRIC;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_CO2::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{

// Returns 1 or 0 as the step's result when the gas was used up or turned back into water, else -1.
int Carbonate(Simulation* sim, int index, int x, int y, int water, int waterX, int waterY)
{
    // One in 50 for each touching water particle at each step; -1 tells the caller to go on
    // scanning.
    if (!step::OneIn(50))
    {
        return -1;
    }
    sim->ChangeParticleType(water, waterX, waterY, PT_CBNW);
    // Plain gas dissolves and disappears, giving 1. Gas that carries water leaves that water
    // behind in its place, giving 0 because the particle still exists; this keeps the amount of
    // water unchanged over a cycle of fizzing and carbonating.
    if (sim->particles[index].ctype != kCarriesWater)
    {
        sim->RemoveParticle(index);
        return 1;
    }
    step::Recreate(sim, index, x, y, PT_WATR);
    return 0;
}

void Split(Simulation* sim, int index, int x, int y)
{
    step::Recreate(sim, index, x, y, PT_O2);
    step::CreateHot(sim, x, y, PT_NEUT, kMaxTemperature);
    if (step::OneIn(50))
    {
        step::CreateHot(sim, x, y, PT_ELEC, kMaxTemperature);
    }
    // Set after the particle was recreated, so that the heat belongs to the new oxygen.
    sim->particles[index].temp = kMaxTemperature;
    step::CellPressure(sim, x, y) += 100.0f;
}
} // namespace

int Element_CO2::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                      int32_t (*particleMap)[kFieldWidth])
{
    Particle& gas = particles[index];
    int result = -1;
    // The false makes the scan report empty pixels as well, which the gas needs to find room for
    // its water.
    step::ScanNeighbours(x, y, 1, particleMap, false,
                         [&](int nx, int ny, int32_t entry)
                         {
                             if (entry == 0)
                             {
                                 // The chance is drawn for each empty pixel, so gas with eight
                                 // free sides drops its water at about one step in 250. The mark
                                 // is cleared only when the particle was really created: a failed
                                 // attempt keeps the water, and a successful one cannot be
                                 // repeated by a later pixel.
                                 if (gas.ctype == kCarriesWater && step::OneIn(2000) &&
                                     sim->CreateParticle(kCreateWherePossible, nx, ny, PT_WATR, -1) >= 0)
                                 {
                                     gas.ctype = 0;
                                 }
                                 return false;
                             }
                             const int neighbour = MapEntryIndex(entry);
                             switch (MapEntryType(entry))
                             {
                             case PT_WATR:
                             case PT_DSTW:
                                 result = Carbonate(sim, index, x, y, neighbour, nx, ny);
                                 // Any result from 0 up ends the scan, because the particle at
                                 // index is then gone or is no longer this gas.
                                 return result >= 0;
                             case PT_FIRE:
                                 result = Element_WATR::QuenchFlame(sim, index, neighbour, 30) ? 1 : -1;
                                 return result >= 0;
                             default:
                                 return false;
                             }
                         });
    if (result >= 0)
    {
        return result;
    }
    // All three must hold: hotter than 9773.15, pressure above 200 and a draw of one in five, so
    // gas kept in that state lasts about five steps on average.
    if (gas.temp > 9773.15f && step::CellPressure(sim, x, y) > 200.0f && step::OneIn(5))
    {
        Split(sim, index, x, y);
    }
    return 0;
}
