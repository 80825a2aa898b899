#include "physics/element_types/Element_GRAV.h"

Element_GRAV::Element_GRAV()
{
    InternalName = "DEFAULT_PT_GRAV";
    Name = "GRAV";
    Colour = 0x202020;
    MenuVisible = 0;
    MenuSection = 8;
    Available = 1;
    Advection = 0.7f;
    AirDrag = -0.0f;
    AirLoss = 1.0f;
    Loss = 1.0f;
    Collision = 0.0f;
    Gravity = 0.0f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 10;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 85;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Very light dust. Changes colour based on velocity.";
    Properties = ELEM_POWDER;
    LowPressure = -257.0f;
    LowPressureTransition = kNoTransition;
    HighPressure = 257.0f;
    HighPressureTransition = kNoTransition;
    LowTemperature = -1.0f;
    LowTemperatureTransition = kNoTransition;
    HighTemperature = 10000.0f;
    HighTemperatureTransition = kNoTransition;
    StepFunc = nullptr;
    DrawFunc = nullptr;
    IconFunc = nullptr;
}
