/*
 * Describes oxygen, whose step first deals with flames nearby and then tests for fusion. Flames
 * within two pixels are made hotter and marked as fed by oxygen, and they set the oxygen alight.
 * Fusion needs heat, pressure and gravity together, read from the particle and from the grid cell
 * it lies in.
 */
#include "physics/element_types/Element_O2.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <cmath>

Element_O2::Element_O2()
{
    InternalName = "DEFAULT_PT_O2";
    Name = "OXYG";
    Colour = 0x80A0FF;
    MenuVisible = 1;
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
    HeatConduct = 70;
    Description = "Oxygen gas. Ignites easily.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 90.0f;
    LowTemperatureTransition = PT_LO2;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_O2::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{

void Fuse(Simulation* sim, int index, int x, int y)
{
    step::Recreate(sim, index, x, y, PT_BRMT);
    step::CreateHot(sim, x, y, PT_NEUT, kMaxTemperature);
    const int photon = step::CreateHot(sim, x, y, PT_PHOT, kMaxTemperature);
    // The photon may not have been made, so its index is checked before tmp is written.
    if (photon >= 0)
    {
        sim->particles[photon].tmp = 1;
    }
    step::SpillFusionPlasma(sim, x, y, PT_O2, kMaxTemperature);
    step::CreateHot(sim, x, y, PT_GRVT, kMaxTemperature);
    // Set after the remake, which puts a new particle in this slot.
    sim->particles[index].temp = kMaxTemperature;
    // The pressure is set to 256, not added to, so repeated fusions in one cell do not build it up
    // further.
    step::CellPressure(sim, x, y) = 256.0f;
}
} // namespace

int Element_O2::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                     int32_t (*particleMap)[kFieldWidth])
{
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             Particle& neighbour = particles[MapEntryIndex(entry)];
                             const int type = MapEntryType(entry);
                             if (type == PT_FIRE)
                             {
                                 step::AddHeat(neighbour, static_cast<float>(Random() % 100));
                                 // A flame already fed by hydrogen goes to exactly 3473 K,
                                 // replacing the 0 to 99 degrees just added.
                                 if (neighbour.tmp & kFedByHydrogen)
                                 {
                                     neighbour.temp = 3473.0f;
                                 }
                                 neighbour.tmp |= kFedByOxygen;
                                 step::BurstIntoFlame(sim, index, x, y, kFedByOxygen);
                             }
                             else if (type == PT_PLSM && !(neighbour.tmp & kFusionPlasma))
                             {
                                 step::BurstIntoFlame(sim, index, x, y, kFedByOxygen);
                             }
                             // Returning false keeps the scan going, so every flame in range is
                             // fed, not just the first.
                             return false;
                         });
    const int cx = x / kCellSize;
    const int cy = y / kCellSize;
    // The sum of the two absolute parts, not the length of the vector: 12 and -9 give 21 and pass
    // the limit of 20, though the length is 15.
    const float gravityForce = std::fabs(sim->gravityX[cy][cx]) + std::fabs(sim->gravityY[cy][cx]);
    // The draw comes last, so a random number is used only when the three physical conditions
    // hold; fusion then has a one in five chance.
    if (particles[index].temp > 9973.15f && sim->pressure[cy][cx] > 250.0f && gravityForce > 20.0f &&
        Random() % 5 == 0)
    {
        Fuse(sim, index, x, y);
    }
    return 0;
}
