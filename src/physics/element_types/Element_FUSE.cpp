/*
 * Runs two independent timers in one solid: life for burning and tmp for crumbling under pressure.
 * Each rests above 40, is set to 39 when triggered, and then loses one per step. Burning out ends
 * in plasma and crumbling ends in FSEP; burning out is tested first, so it wins if both are due.
 */
#include "physics/element_types/Element_FUSE.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_FUSE::Element_FUSE()
{
    InternalName = "DEFAULT_PT_FUSE";
    Name = "FUSE";
    Colour = 0x0A5706;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 20;
    Weight = 100;
    Temperature = 295.15f;
    HeatConduct = 200;
    Description = "Burns slowly. Ignites at somewhat high temperatures or with electricity.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FUSE::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FUSE::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    // Serves as the starting value for both timers, and must stay below 40 or neither would begin
    // to count.
    constexpr int kLit = 39;
    Particle& self = particles[index];
    if (self.life <= 0)
    {
        if (step::Recreate(sim, index, x, y, PT_PLSM))
        {
            self.life = 50;
        }
        return 1;
    }
    if (self.life < 40)
    {
        self.life--;
        if (step::OneIn(100))
        {
            step::SpitPlasma(sim, x, y);
        }
    }
    // Pressure matters only for starting the wear. Once tmp is below 40 it keeps falling even if
    // the pressure drops again.
    if (step::CellPressure(sim, x, y) > 2.7f && self.tmp > 40)
    {
        self.tmp = kLit;
    }
    else if (self.tmp < 1)
    {
        step::Recreate(sim, index, x, y, PT_FSEP);
        return 1;
    }
    else if (self.tmp < 40)
    {
        self.tmp--;
    }
    step::ScanNeighbours(x, y, 2, particleMap, true,
                         [&](int, int, int32_t entry)
                         {
                             // A spark lights the fuse without a roll, while heat needs one in
                             // twenty per neighbour scanned. The burn itself starts on the next
                             // step, since the countdown above has already been passed.
                             const bool lights =
                                 MapEntryType(entry) == PT_SPRK || (self.temp >= 973.15f && step::OneIn(20));
                             if (lights && self.life > 40)
                             {
                                 self.life = kLit;
                             }
                             return false;
                         });
    return 0;
}
