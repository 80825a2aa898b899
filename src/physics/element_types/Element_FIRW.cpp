#include "physics/element_types/Element_FIRW.h"

Element_FIRW::Element_FIRW()
{
    InternalName = "DEFAULT_PT_FIRW";
    Name = "FIRW";
    Colour = 0xFFA040;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.2f;
    AirDrag = 0.01f;
    AirLoss = 0.96f;
    Loss = 0.95f;
    Collision = -0.1f;
    Gravity = 0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0f;
    Falldown = 1;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 55;
    Temperature = 295.15f;
    HeatConduct = 70;
    Description = "Fireworks! Colorful, set off by fire.";
    Properties = ELEM_POWDER | ELEM_LIFE_COUNTDOWN;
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
