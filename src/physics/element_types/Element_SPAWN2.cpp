/*
 * Sets up an element that stays put and acts on nothing: advection, gravity and diffusion are
 * zero, there is no step function, and drawing is left to the base class.
 */
#include "physics/element_types/Element_SPAWN2.h"

Element_SPAWN2::Element_SPAWN2()
{
    InternalName = "DEFAULT_PT_SPAWN2";
    Name = "SPWN2";
    Colour = 0xAAAAAA;
    MenuVisible = 0;
    MenuSection = 9;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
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
    Temperature = 295.15f;
    HeatConduct = 0;
    Description = "STK2 spawn point.";
    Properties = ELEM_SOLID;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    // All four transitions above are kNoTransition too, so nothing set here changes it with
    // pressure or heat.
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
