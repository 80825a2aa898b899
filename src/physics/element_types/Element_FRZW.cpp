/*
 * Spreads by converting adjacent water to its own type, then rolls to turn itself into ice. Its
 * life delays freezing, and the new ice keeps a record of where it came from in ctype.
 */
#include "physics/element_types/Element_FRZW.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/tables/ElementIds.h"

Element_FRZW::Element_FRZW()
{
    InternalName = "DEFAULT_PT_FRZW";
    Name = "FRZW";
    Colour = 0x1020C0;
    MenuVisible = 0;
    MenuSection = 17;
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
    Temperature = 120.0f;
    HeatConduct = 29;
    Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";
    Properties = ELEM_LIQUID | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 53.0f;
    LowTemperatureTransition = PT_ICEI;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FRZW::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FRZW::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& water = particles[index];
    step::ScanNeighbours(x, y, 1, particleMap, true,
                         [&](int nx, int ny, int32_t entry)
                         {
                             // Each water neighbour rolls separately, and the scan continues after
                             // a hit, so several can convert in one step.
                             if (MapEntryType(entry) == PT_WATR && step::OneIn(14))
                             {
                                 sim->ChangeParticleType(MapEntryIndex(entry), nx, ny, PT_FRZW);
                             }
                             return false;
                         });
    // At life 100 or more the second roll cannot succeed; at 40 it has 60 chances in 50000. At 0
    // it has 100 in 50000, besides the separate one in 192. The 64-bit constant keeps the
    // subtraction from overflowing.
    const bool freezes =
        (water.life == 0 && step::OneIn(192)) || Random() % 50000 < static_cast<int64_t>(100) - water.life;
    // The chill is applied only if the change to ice went through; otherwise the liquid keeps its
    // temperature.
    if (freezes && step::Become(sim, index, x, y, PT_ICEI))
    {
        water.ctype = PT_FRZW;
        // Water at 300 drops to 100, but at the default 120 the result would be -80, hence the
        // clamp.
        water.temp = ClampTemperature(water.temp - 200.0f);
    }
    return 0;
}
