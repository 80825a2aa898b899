/*
 * Handles steam's reactions with rubidium, molten salt and other steam, borrowing the rubidium
 * rule from Element_WATR. Step scans the neighbours, and a change into ACID or LIGH ends both the
 * scan and the step. Steam that goes through unchanged may then lose a little heat if it is marked
 * as coming from fire.
 */
#include "physics/element_types/Element_WTRV.h"

#include "physics/Simulation.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/StepHelpers.h"

#include <cmath>

Element_WTRV::Element_WTRV()
{
    InternalName = "DEFAULT_PT_WTRV";
    Name = "WTRV";
    Colour = 0xA0A0FF;
    MenuVisible = 0;
    MenuSection = 6;
    Available = 1;
    Advection = 1.0f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.3f;
    Collision = -0.1f;
    Gravity = -0.1f;
    Diffusion = 0.75f;
    HotAir = 0.0003f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 4;
    Weight = 1;
    Temperature = 395.15f;
    HeatConduct = 48;
    Description = "Steam. Produced from hot water.";
    Properties = ELEM_GAS;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = 371.0f;
    // Condensing uses the special marker instead of a fixed type, so the table alone does not name
    // what the steam becomes.
    LowTemperatureTransition = kSpecialTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_WTRV::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_WTRV::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& steam = particles[index];
    const bool ended = step::ScanNeighbours(
        x, y, 1, particleMap, true,
        [&](int, int, int32_t entry)
        {
            const Particle& neighbour = particles[MapEntryIndex(entry)];
            switch (MapEntryType(entry))
            {
            case PT_RBDM:
            case PT_LRBD:
                // Unlike water, steam burns only outside the legacy heat mode.
                if (!sim->legacyEnable)
                {
                    // With the legacy mode ruled out by the test above, the temperature limit
                    // inside the rule decides. Steam starts at 395.15, well over 285.15, so in
                    // practice the 1 in 100 roll matters most.
                    Element_WATR::BurnWithRubidium(sim, index, x, y, 285.15f, 100, true);
                }
                return false;
            case PT_LAVA:
                // Lava keeps the material it was melted from in ctype, so this matches molten salt
                // and no other lava.
                if (neighbour.ctype == PT_SALT && step::OneIn(5))
                {
                    step::Recreate(sim, index, x, y, PT_ACID);
                    return true;
                }
                return false;
            case PT_WTRV:
                // The closing speed is the sum of the differences on both axes, not the
                // straight-line distance: 12 on one and 8 on the other just reach 20. The roll
                // comes second, so slow contacts do not draw a random number.
                if (std::fabs(steam.vy - neighbour.vy) + std::fabs(steam.vx - neighbour.vx) >= 20.0f &&
                    step::OneIn(50))
                {
                    step::Recreate(sim, index, x, y, PT_LIGH);
                    return true;
                }
                return false;
            default:
                return false;
            }
        });
    if (ended)
    {
        return 1;
    }
    if (steam.temp > 1273.0f && steam.ctype == PT_FIRE)
    {
        // The loss is a thousandth per step, for example from 2000 to 1998, and it stops once the
        // steam is down to 1273.
        steam.temp *= 0.999f;
    }
    return 0;
}
