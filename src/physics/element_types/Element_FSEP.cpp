/*
 * Uses life as both the lit flag and the burn timer: above 40 the powder waits for ignition, and
 * from 39 down it burns. Lighting it drops life to 39, after which each step takes one off until
 * it is replaced by plasma.
 */
#include "physics/element_types/Element_FSEP.h"

#include "physics/Simulation.h"
#include "physics/element_types/StepHelpers.h"
#include "physics/tables/ElementIds.h"

Element_FSEP::Element_FSEP()
{
    InternalName = "DEFAULT_PT_FSEP";
    Name = "FSEP";
    Colour = 0x63AD5F;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.7f;
    AirDrag = 0.02f;
    AirLoss = 0.96f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 70;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Fuse Powder. Burns slowly like FUSE.";
    // There is no life countdown property here because Step does the counting; adding one would
    // make the burn run faster.
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_FSEP::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_FSEP::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*particleMap)[kFieldWidth])
{
    Particle& self = particles[index];
    if (self.life < 1)
    {
        if (step::Recreate(sim, index, x, y, PT_PLSM))
        {
            self.life = 50;
        }
        return 1;
    }
    if (self.life > 39)
    {
        step::ScanNeighbours(x, y, 2, particleMap, true,
                             [&](int, int, int32_t entry)
                             {
                                 // Sparks and heat alike need a one in fifteen roll, made for each
                                 // neighbour scanned. Once life is 39 the test against 40 fails,
                                 // so the remaining neighbours change nothing.
                                 if ((MapEntryType(entry) == PT_SPRK || self.temp >= 673.15f) &&
                                     self.life > 40 && step::OneIn(15))
                                 {
                                     self.life = 39;
                                 }
                                 return false;
                             });
        return 0;
    }
    // From 39 this takes 39 steps to reach zero, and the next step makes the plasma. At one chance
    // in ten, that is about four plasma spits per burn.
    self.life--;
    if (step::OneIn(10))
    {
        step::SpitPlasma(sim, x, y);
    }
    return 0;
}
