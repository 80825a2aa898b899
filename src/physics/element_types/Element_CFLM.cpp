#include "physics/element_types/Element_CFLM.h"

Element_CFLM::Element_CFLM()
{
    InternalName = "DEFAULT_PT_HFLM";
    Name = "CFLM";
    Colour = 0x8080FF;
    MenuVisible = 0;
    MenuSection = 5;
    Available = 1;
    Advection = 0.9f;
    AirDrag = 0.04f;
    AirLoss = 0.97f;
    Loss = 0.2f;
    Collision = 0.0f;
    Gravity = -0.1f;
    Diffusion = 0.0f;
    HotAir = 0.0005f;
    Falldown = 0;
    Flammable = 0;
    Explosive = 0;
    Meltable = 0;
    Hardness = 1;
    Weight = 2;
    Temperature = 0.0f;
    HeatConduct = 88;
    Description = "Sub-zero flame.";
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
