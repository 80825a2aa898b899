/*
 * Defines uranium, a powder whose step turns positive air pressure into heat. The gain is a factor
 * on the current temperature, so it compounds from step to step while the pressure lasts.
 */
#include "physics/element_types/Element_URAN.h"

#include "physics/element_types/StepHelpers.h"

Element_URAN::Element_URAN()
{
    InternalName = "DEFAULT_PT_URAN";
    Name = "URAN";
    Colour = 0x707020;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.4f;
    AirDrag = 0.01f;
    AirLoss = 0.99f;
    Loss = 0.95f;
    Collision = 0.0f;
    Gravity = 0.4f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 0;
    Weight = 90;
    Temperature = 325.15f;
    HeatConduct = 251;
    Description = "Uranium. Heavy particles. Generates heat under pressure.";
    Properties = ELEM_POWDER | ELEM_RADIOACTIVE;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = &Element_URAN::Step;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}

int Element_URAN::Step(Simulation* sim, int index, int x, int y, int, int, Particle* particles,
                       int32_t (*)[kFieldWidth])
{
    const float pressure = step::CellPressure(sim, x, y);
    // Written as a negated comparison so that a NaN pressure also leaves the temperature alone, as
    // zero and negative pressure do.
    if (sim->legacyEnable || !(pressure > 0.0f))
    {
        return 0;
    }
    // At pressure 10 the factor is 1.005, so 300 K becomes 301.5 K in one step. The clamp keeps
    // this growth within the temperature range.
    Particle& uranium = particles[index];
    // Pressure multiplies the heat, so cold uranium first needs a little of its own.
    uranium.temp =
        uranium.temp == 0.0f ? 0.01f : ClampTemperature((pressure * 0.0005f + 1.0f) * uranium.temp);
    return 0;
}
