/*
 * Sets up a conductive powder that reacts to being sparked under pressure. While life is nonzero
 * and the local pressure is above 10, each step heats the particle, and extreme heat and pressure
 * together give it a small chance to become EXOT.
 */
#include "physics/element_types/Element_BREC.h"

#include "physics/element_types/StepHelpers.h"

Element_BREC::Element_BREC()
{
    InternalName = "DEFAULT_PT_BREC";
    // The name differs from the identifier: code refers to this element as PT_BREC.
    Name = "BREL";
    Colour = 0x707060;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.04f;
    AirLoss = 0.94f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.18f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 2;
    Hardness = 2;
    Weight = 90;
    Temperature = 295.15f;
    HeatConduct = 211;
    Description = "Broken electronics. Formed from EMP blasts, and when constantly sparked while under "
                  "pressure, turns to EXOT.";
    Properties = ELEM_POWDER | ELEM_CONDUCTOR | ELEM_GLOWS_WHEN_HOT | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_BREC::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_BREC::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    // Both conditions are needed: an idle particle stays as it is at any pressure, and a pressure
    // of exactly 10 is still too low.
    if (self.life == 0 || step::CellPressure(sim, x, y) <= 10.0f)
    {
        return 0;
    }
    const float cellPressure = step::CellPressure(sim, x, y);
    // Heat gained in earlier steps is what brings the particle to 9000. At a pressure of 40 it
    // gains 5 per step, so from 295.15 this takes about 1741 steps if no heat is lost.
    if (self.temp > 9000.0f && cellPressure > 30.0f && Random() % 200 == 0)
    {
        // A failed change ends the step at once, before life or temperature is written. After a
        // successful one, the new EXOT still receives this step's heat.
        if (!step::Become(sim, index, x, y, PT_EXOT))
        {
            return 0;
        }
        self.life = 1000;
    }
    step::AddHeat(self, step::CellPressure(sim, x, y) * 0.125f);
    return 0;
}
