/*
 * Uses life as the switch between firm and loosened goo. Zero means firm; pressure above 1.0
 * starts a countdown, during which the air pushes the particle and at whose end the element's
 * flags make it die. The water test comes last because it may replace the particle.
 */
#include "physics/element_types/Element_GOO.h"

#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_GOO::Element_GOO()
{
    InternalName = "DEFAULT_PT_GOO";
    Name = "GOO";
    Colour = 0x804000;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.97f;
    Loss = 0.5f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 12;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 75;
    Description = "Deforms and disappears under pressure.";
    Properties = ELEM_SOLID | ELEM_NEUTRONS_SWAP | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AFTER_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_GOO::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

namespace
{
// Goo is tested for water beside it on only one slot in this many, which keeps it from turning into
// plant all at once.
constexpr int kWaterTestSlotStep = 20;
} // namespace

int Element_GOO::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                      int32_t (*particleMap)[kFieldWidth])
{
    Particle& goo = particles[index];
    // The test for zero keeps lasting pressure from restarting the countdown, and a later drop in
    // pressure does not stop it.
    if (goo.life == 0 && step::CellPressure(sim, x, y) > 1.0f)
    {
        // Gives 300 to 379, so neighbouring goo does not all vanish together.
        goo.life = Random() % 80 + 300;
    }
    if (goo.life != 0)
    {
        // A tenth of the air velocity is added on every step, the one that starts the countdown
        // included: air at 2.0 adds 0.2 each time.
        goo.vx += 0.1f * sim->airVelocityX[y / kCellSize][x / kCellSize];
        goo.vy += 0.1f * sim->airVelocityY[y / kCellSize][x / kCellSize];
    }
    // Slots 0, 20, 40 and so on pass; goo in slot 41 is not tested while it stays there.
    if (index % kWaterTestSlotStep == 0)
    {
        const bool besideWater =
            step::ScanNeighbours(x, y, 1, particleMap, true,
                                 [](int, int, int32_t entry) { return MapEntryType(entry) == PT_WATR; });
        if (besideWater)
        {
            step::Recreate(sim, index, x, y, PT_PLNT);
            return 1;
        }
    }
    return 0;
}
