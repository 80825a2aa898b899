/*
 * Turns air pressure into sparks: on a step where the pressure at its cell exceeds its own
 * temperature, read in degrees Celsius, it sparks the conductors around it. Nothing is remembered
 * about earlier pressure, so this repeats while the pressure stays high.
 */
#include "physics/element_types/Element_PSNS.h"

#include "physics/element_types/StepHelpers.h"

Element_PSNS::Element_PSNS()
{
    InternalName = "DEFAULT_PT_PSNS";
    Name = "PSNS";
    Colour = 0xDB2020;
    MenuVisible = 0;
    MenuSection = 3;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.96f;
    Loss = 0.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 100;
    Temperature = 277.15f;
    HeatConduct = 0;
    Description = "Pressure sensor, creates a spark when the pressure is greater than its temperature.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_PSNS::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_PSNS::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    Particle& self = particles[index];
    // At the default 277.15 K the threshold is about 4; heated to 283.15 K it is about 10. The
    // comparison is strict, so a pressure equal to the threshold does nothing.
    if (step::CellPressure(sim, x, y) > self.temp - 273.15f)
    {
        self.life = 0;
        step::SparkConductorsAround(sim, index, x, y, false);
    }
    return 0;
}
