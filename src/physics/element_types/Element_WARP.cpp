#include "physics/element_types/Element_WARP.h"

Element_WARP::Element_WARP()
{
    InternalName = "DEFAULT_PT_WARP";
    Name = "WARP";
    Colour = 0x101010;
    MenuVisible = 0;
    MenuSection = 10;
    Available = 1;
    Advection = 0.8f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
    Loss = 0.7f;
    Collision = -0.1f;
    Gravity = 0.0f;
    Diffusion = 3.0f;
    HotAir = 0.0f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 30;
    Weight = 1;
    Temperature = 295.15f;
    HeatConduct = 100;
    Description = "Displaces other elements.";
    Properties = ELEM_GAS | ELEM_LIFE_COUNTDOWN | ELEM_DIES_AT_ZERO_LIFE;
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
