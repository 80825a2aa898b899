/*
 * Sets up a flammable, conducting liquid metal with no step function, so its phase changes come
 * from the table.
 */
#include "physics/element_types/Element_LRBD.h"

#include "physics/tables/ElementIds.h"

Element_LRBD::Element_LRBD()
{
    InternalName = "DEFAULT_PT_LRBD";
    Name = "LRBD";
    Colour = 0xAAAAAA;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.3f;
    AirDrag = 0.02f;
    AirLoss = 0.95f;
    Loss = 0.8f;
    Collision = 0.0f;
    Gravity = 0.15f;
    Diffusion = 0.0f;
    HotAir = 0.000001f;
    Falldown = 2;
    Flammable = 1000;
    Explosive = 1;
    Meltable = 0;
    Hardness = 2;
    Weight = 45;
    // Starts inside the liquid range of 311 to 961.
    Temperature = 340.15f;
    HeatConduct = 170;
    Description = "Liquid Rubidium.";
    Properties = ELEM_LIQUID | ELEM_CONDUCTOR | ELEM_LIFE_COUNTDOWN;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    // Cooling below this gives the solid PT_RBDM, while heating past the high limit gives PT_FIRE
    // rather than a gas.
    LowTemperature = 311.0f;
    LowTemperatureTransition = PT_RBDM;
    HighTemperature = 961.0f;
    HighTemperatureTransition = PT_FIRE;
    StepFunc = nullptr;
    DrawFunc = &Element::BasicDraw;
    IconFunc = nullptr;
}
