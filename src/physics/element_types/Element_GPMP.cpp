#include "physics/element_types/Element_GPMP.h"

Element_GPMP::Element_GPMP()
{
    InternalName = "DEFAULT_PT_GPMP";
    Name = "GPMP";
    Colour = 0x0A3B3B;
    MenuVisible = 0;
    MenuSection = 2;
    Available = 1;
    Advection = 0.0f;
    AirDrag = -0.0f;
    AirLoss = 0.9f;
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
    Temperature = 273.15f;
    HeatConduct = 0;
    Description = "Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)";
    Properties = ELEM_SOLID;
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
