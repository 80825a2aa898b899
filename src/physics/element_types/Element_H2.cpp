/*
 * Sets up a very light gas and runs its reactions with diesel, flames, plasma and lava, and its
 * fusion. Step reads the cell pressure once, lets the neighbours within two cells react first, and
 * tries fusion through Fuse only if none did. Pressure separates the cases: burning happens up to
 * 45, fusion above 50, and the change of diesel at any pressure above 8.
 */
#include "physics/element_types/Element_H2.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"

Element_H2::Element_H2()
{
    InternalName = "DEFAULT_PT_H2";
    Name = "HYGN";
    Colour = 0x5070FF;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 2.0f;
    AirDrag = -0.0f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 3.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 251;
    Description =
        "Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_H2::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// The wavelengths of the light that hydrogen fusion gives off.
constexpr int kFusionLight = 0x7C0000;

// Turns the particle into PT_NBLE, then emits the fusion products, heats the slot and raises the
// pressure of the cell by 30. Only the tmp mark depends on Recreate succeeding; the other effects
// follow either way.
void Fuse(Simulation* sim, int index, int x, int y)
{
    // Read before Recreate, which makes the slot into a new particle; the products and the slot
    // are both given this earlier temperature.
    const float temperature = sim->particles[index].temp;
    if (step::Recreate(sim, index, x, y, PT_NBLE))
    {
        sim->particles[index].tmp = 1;
    }
    step::EmitFusionProducts(sim, x, y, PT_H2, temperature, 10, kFusionLight);
    // The old temperature has to go back before AddHeat, so that the 750 to 1249 of extra heat is
    // counted from it.
    sim->particles[index].temp = temperature;
    step::AddHeat(sim->particles[index], static_cast<float>(750 + Random() % 500));
    step::CellPressure(sim, x, y) += 30.0f;
}
} // namespace

int Element_H2::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                     int32_t (*particleMap)[kFieldWidth])
{
    const float cellPressure = step::CellPressure(sim, x, y);
    const bool reacted =
        step::ScanNeighbours(x, y, 2, particleMap, true,
                             [&](int nx, int ny, int32_t entry)
                             {
                                 const int neighbourIndex = MapEntryIndex(entry);
                                 Particle& neighbour = particles[neighbourIndex];
                                 const int type = MapEntryType(entry);
                                 // Tested ahead of the limit of 45 below, so diesel still reacts
                                 // at a pressure of 60, where flames no longer do.
                                 if (cellPressure > 8.0f && type == PT_DESL)
                                 {
                                     sim->ChangeParticleType(neighbourIndex, nx, ny, PT_WATR);
                                     sim->ChangeParticleType(index, x, y, PT_OIL);
                                     return true;
                                 }
                                 // Above 45 flames cannot use up the hydrogen, which leaves it for
                                 // fusion. Between 45 and 50 it neither burns nor fuses.
                                 if (cellPressure > 45.0f)
                                 {
                                     return false;
                                 }
                                 // Only a flame is altered by lighting the gas. Plasma marked
                                 // kFusionPlasma and lava with ctype PT_BMTL do not light it.
                                 bool ignites = false;
                                 if (type == PT_FIRE)
                                 {
                                     // The oxygen mark is tested first and survives the OR below,
                                     // so a flame fed by both gases carries both marks and gets
                                     // the hotter 3473.
                                     neighbour.temp = (neighbour.tmp & kFedByOxygen) ? 3473.0f : 2473.15f;
                                     neighbour.tmp |= kFedByHydrogen;
                                     ignites = true;
                                 }
                                 else if ((type == PT_PLSM && !(neighbour.tmp & kFusionPlasma)) ||
                                          (type == PT_LAVA && neighbour.ctype != PT_BMTL))
                                 {
                                     ignites = true;
                                 }
                                 if (ignites)
                                 {
                                     step::BurstIntoFlame(sim, index, x, y, kFedByHydrogen);
                                 }
                                 return ignites;
                             });
    if (reacted)
    {
        return 1;
    }
    // The random draw comes last, so it is made only for gas that is hot and pressed enough; about
    // one such step in five fuses.
    if (particles[index].temp > 2273.15f && cellPressure > 50.0f && Random() % 5 == 0)
    {
        Fuse(sim, index, x, y);
        return 1;
    }
    return 0;
}
