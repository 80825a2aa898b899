/*
 * Simulates a clay powder that reacts with some neighbours and is drawn towards its own kind. Its
 * step scans the pixels up to two away and picks an action by the neighbour's type: a rare change
 * to paste with water, an immediate change with NITR, or a small push of its velocity towards
 * other clay. How strong that push is depends on the clay's own temperature. The draw function is
 * separate and only reads the grain's tmp.
 */
#include "physics/element_types/Element_CLST.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

#include <algorithm>

Element_CLST::Element_CLST()
{
    InternalName = "DEFAULT_PT_CLST";
    Name = "CLST";
    Colour = 0xE4A4A4;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.2f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 2;
    Hardness = 2;
    Weight = 55;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Clay dust. Produces paste when mixed with water.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 1256.0f;
    HighTemperatureTransition = PT_LAVA;
    StepFunc = &Element_CLST::Step;
    DrawFunc = &Element_CLST::Draw;
    IconFunc = nullptr;
}

namespace
{
// The limits are exclusive, so a grain at its starting temperature of 295.15 is just past the
// second one and gets 0.01, not 0.015.
float Stickiness(float temperature)
{
    if (temperature < 195.0f)
    {
        return 0.05f;
    }
    if (temperature < 295.0f)
    {
        return 0.015f;
    }
    if (temperature < 350.0f)
    {
        return 0.01f;
    }
    return 0.005f;
}
} // namespace

int Element_CLST::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& clay = particles[index];
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             const int neighbour = MapEntryIndex(entry);
                             switch (MapEntryType(entry))
                             {
                             case PT_WATR:
                                 // The chance is drawn for each touching water particle at each
                                 // step, so clay deep in water turns to paste sooner than clay
                                 // that touches a single drop.
                                 if (step::OneIn(1500))
                                 {
                                     step::Recreate(sim, index, x, y, PT_PSTE);
                                     // The water goes into the paste: two particles become one.
                                     sim->RemoveParticle(neighbour);
                                 }
                                 break;
                             case PT_NITR:
                                 // No chance is drawn here, and both partners change, each at its
                                 // own position.
                                 step::Recreate(sim, index, x, y, PT_BANG);
                                 step::Recreate(sim, neighbour, nx, ny, PT_BANG);
                                 break;
                             case PT_CLST:
                             {
                                 const float pull = Stickiness(clay.temp);
                                 // The offset points to the neighbour and grows with distance: at
                                 // 0.01, clay two pixels to the right adds 0.02 to vx. Pulls from
                                 // opposite sides cancel, so grains inside a lump stay put while
                                 // those at its edge are drawn inwards.
                                 clay.vx += pull * static_cast<float>(nx - x);
                                 clay.vy += pull * static_cast<float>(ny - y);
                                 break;
                             }
                             default:
                                 break;
                             }
                             return false;
                         });
    return 0;
}

int Element_CLST::Draw(RendererState*, const Particle* particle, int, int, int*, int*, int* colourR,
                       int* colourG, int* colourB, int*, int*, int*, int*)
{
    // A tmp of 5 leaves the colour unchanged; 8 adds 48 to each channel and 0 takes 80 away. The
    // clamp keeps the product small for extreme values of tmp.
    const int shade = (std::clamp(particle->tmp, -1000, 1000) - 5) * 16;
    *colourR += shade;
    *colourG += shade;
    *colourB += shade;
    return 0;
}
